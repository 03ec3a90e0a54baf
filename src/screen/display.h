#pragma once
#include "base/status.h"

// Opens the terminal and allocates the virtual screen; FALSE when memory
// for it cannot be had.
Status screen_init();
// Erases the message line, parks the cursor and closes the terminal.
void screen_close();
// Brings the screen up to date with the windows' redraw flags. Unless
// forced, it does nothing while a key waits or a keyboard macro plays and
// stops between rows when a key arrives. Always TRUE.
Status update_display(bool force);
// Moves the hardware cursor unless it is known to be there already.
void move_cursor(int row, int column);
// The whole screen is to be cleared and redrawn.
void set_screen_garbage();
// The physical cursor position is unknown: the next move is always sent.
void forget_physical_cursor();

Status update_screen(int flag, int count);
