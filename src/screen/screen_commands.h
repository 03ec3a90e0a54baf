#pragma once
#include "base/status.h"

// The commands that change the screen's size as the editor uses it.
Status change_screen_size(int flag, int count);
Status change_screen_width(int flag, int count);
