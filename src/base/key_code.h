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

// The mouse keys after the buttons' a-f: a step of the wheel up and down
// (MSg, MSh), at the pointer as every mouse key is.
constexpr int MOUSE_WHEEL_UP = 'g';
constexpr int MOUSE_WHEEL_DOWN = 'h';

// A character that arrived as itself (a system keyboard, a paste): the flag
// and the code point in the low 21 bits, which then carry no other flag.
constexpr KeyCode CHARACTER_FLAG = 0x01000000;
constexpr bool is_character_key(KeyCode k) { return (k & CHARACTER_FLAG) != 0; }
constexpr char32_t key_character(KeyCode k) { return static_cast<char32_t>(k & 0x1FFFFF); }
constexpr KeyCode character_key(char32_t c) { return CHARACTER_FLAG | static_cast<KeyCode>(c & 0x1FFFFF); }

// Raw keyboard bytes of a character key: 0, one of these, then the code
// point in three bytes, high first.
constexpr int RAW_CHARACTER = 0x80;
constexpr int RAW_PASTED_CHARACTER = 0x81;
