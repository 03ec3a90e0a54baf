#pragma once
#include "base/status.h"

// The screen geometry and the fifteen driver operations. The table is data:
// incremental search swaps its get_char slot to push a key back.
struct Terminal {
    int max_last_row;    // largest index of the bottom row
    int last_row;        // index of the bottom row, the message line
    int max_columns;
    int columns;
    int margin;          // horizontal-scroll margin
    int scroll_size;     // horizontal-scroll step
    int pause;           // $tpause: updates while flashing a fence

    void (*open)();
    void (*close)();
    void (*key_open)();
    void (*key_close)();
    int (*get_char)();
    void (*put_char)(int c);
    void (*flush)();
    void (*move)(int row, int column);
    void (*erase_to_eol)();
    void (*erase_page)();
    void (*beep)();
    void (*set_reverse)(bool on);
    Status (*set_resolution)(const char* name);
    void (*set_foreground)(int colour);
    void (*set_background)(int colour);
};

Terminal& terminal();
struct VirtualCell;
// Writes a row of cells in the given colours; an escape cell takes them
// the other way round, so an invalid byte stands out.
void write_row(int row, const VirtualCell* cells, int foreground, int background);
bool key_ready();

