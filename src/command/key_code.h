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

constexpr int KEY_NAME_SIZE = 16;           // the longest name and its terminator

// Writes the name of a key ("^X^F", "S-FN1") into text (KEY_NAME_SIZE bytes).
void key_name(KeyCode code, char* text);
// The key a name stands for ("^X^F", "M-x", "FN^B", "S-FN0").
KeyCode parse_key_name(const char* text);
