#pragma once
#include "status.h"

Status screen_init();
void screen_close();
Status update_display(bool force);
void mark_mode_lines();
void mark_all_windows();
void move_cursor(int row, int column);
// The whole screen is to be cleared and redrawn.
void set_screen_garbage();
// The physical cursor position is unknown: the next move is always sent.
void forget_physical_cursor();

Status update_screen(int flag, int count);
