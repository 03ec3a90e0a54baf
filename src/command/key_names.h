#pragma once
#include "base/key_code.h"

constexpr int KEY_NAME_SIZE = 16;           // the longest name and its terminator

// Writes the name of a key ("^X^F", "S-FN1") into text (KEY_NAME_SIZE bytes).
void key_name(KeyCode code, char* text);
// The key a name stands for ("^X^F", "M-x", "FN^B", "S-FN0").
KeyCode parse_key_name(const char* text);
