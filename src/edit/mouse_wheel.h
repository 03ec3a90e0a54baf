#pragma once
#include "base/key_code.h"
#include "base/status.h"

// Rows one step of the mouse wheel scrolls, as the peer editors do.
constexpr int WHEEL_ROWS = 3;

// Whether key is a step of the wheel (MSg up, MSh down).
bool is_wheel_key(KeyCode key);
// Scrolls the window under the pointer ($xpos, $ypos) by WHEEL_ROWS rows
// up (direction < 0) or down, point kept on it; that window stays or
// becomes current as a click would not: the current one is kept. FALSE
// off any window's text.
Status wheel_scroll(int direction);
