#pragma once
#include <cstdint>

struct Line;
struct VirtualRow;

// The screen image in memory, one VirtualRow per row above the message line.

// Makes room for the terminal's current geometry; FALSE when memory for a
// larger image cannot be had (the old one is kept).
bool virtual_screen_fit();
void virtual_screen_free();
// Rows and columns the update draws: the terminal's, within what is allocated.
int screen_rows();
int screen_columns();
// Row r of the image, none when r is outside it.
VirtualRow* virtual_row_at(int row);

void virtual_move(int row, int column);
// Stores one character at the virtual cursor: tabs expand, control
// characters show as "^" and a letter, text past the edge shows as "$".
void virtual_put(int c);
// Blanks from the virtual cursor (column 0 when it is left of the row) to
// the right edge.
void virtual_erase_eol();
// Rebuilds row r from a line, the line's column first_column at the left
// edge; with set_colours the row takes the given colours.
void virtual_draw_line(int row, const Line* line, int32_t first_column, bool set_colours,
                       int foreground, int background);
// Blanks row r (a row past the end of the buffer).
void virtual_blank_row(int row, bool set_colours, int foreground, int background);
