#pragma once
#include "base/status.h"

struct Window;

// The window below the current one, splitting the screen when there is only
// one; none when it cannot be split.
Window* window_pop_up();

// The commands that split, move between and size the windows.
Status redraw_display(int flag, int count);
Status clear_and_redraw(int flag, int count);
Status next_window(int flag, int count);
Status previous_window(int flag, int count);
Status move_window_down(int flag, int count);
Status move_window_up(int flag, int count);
Status delete_other_windows(int flag, int count);
Status delete_window(int flag, int count);
Status split_current_window(int flag, int count);
Status grow_window(int flag, int count);
Status shrink_window(int flag, int count);
Status resize_window(int flag, int count);
Status save_window(int flag, int count);
Status restore_window(int flag, int count);
