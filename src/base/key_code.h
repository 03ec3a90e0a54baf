#pragma once
#include <cstdint>

// A key: the character in the low byte, prefix flags in the high byte.
using KeyCode = int;

constexpr KeyCode CONTROL_FLAG = 0x0100;    // "^"
constexpr KeyCode META_FLAG = 0x0200;       // "M-"
constexpr KeyCode CTLX_FLAG = 0x0400;       // "^X"
constexpr KeyCode FUNCTION_FLAG = 0x0800;   // "FN"
constexpr KeyCode MOUSE_FLAG = 0x1000;      // "MS"
constexpr KeyCode SHIFT_FLAG = 0x2000;      // "S-"
constexpr KeyCode ALT_FLAG = 0x4000;        // "A-"
