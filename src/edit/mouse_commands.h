#pragma once
#include "base/status.h"

struct Line;
struct Window;

// The window whose rows (text or mode line) hold a screen row; none for the
// message line.
Window* window_at_row(int row);
// The line shown on a row of a window; none on its mode line or past the end.
Line* line_at_row(Window* window, int row);
// The offset of the character under a screen column.
int offset_at_column(const Window* window, const Line* line, int column);
// Whether a row is the window's mode line (never while $modeflag is off).
bool is_mode_line_row(const Window* window, int row);

// $xpos and $ypos: where the last mouse event was.
int mouse_column();
int mouse_row();
void set_mouse_position(int column, int row);

// $diagflag.
bool diagonal_drag();
void set_diagonal_drag(bool on);

// The mouse commands.
Status mouse_move_down(int flag, int count);
Status mouse_move_up(int flag, int count);
Status mouse_region_down(int flag, int count);
Status mouse_region_up(int flag, int count);
Status mouse_resize_screen(int flag, int count);
