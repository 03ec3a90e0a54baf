#pragma once
#include "base/status.h"

// The commands that change the screen's size as the editor uses it.
Status change_screen_size(int flag, int count);
Status change_screen_width(int flag, int count);

// The mouse commands.
Status mouse_move_down(int flag, int count);
Status mouse_move_up(int flag, int count);
Status mouse_region_down(int flag, int count);
Status mouse_region_up(int flag, int count);
Status mouse_resize_screen(int flag, int count);
