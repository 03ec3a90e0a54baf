#pragma once
#include "base/key_code.h"

// The vowel column (0..5) of a vowel or vowel-digit key, or -1.
int vowel_column(int key);
// The syllable code of a previous letter and a vowel key, or -1 when the
// pair has none (no row for "y", or not a vowel key).
int syllable_code(int previous, int key);
// Removes the character before point and returns the syllable for
// (previous, key). After "y" it rings the bell, leaves the text alone and
// returns the key itself.
KeyCode transliterate(KeyCode key, KeyCode previous);
