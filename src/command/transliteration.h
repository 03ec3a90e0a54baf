#pragma once
#include "base/key_code.h"
#include "base/status.h"
#include "base/user_io.h"
#include "command/ethiopic_typing.h"

// The vowel column (0..5) of a vowel or vowel-digit key, or -1.
int vowel_column(int key);
// The syllable code of a previous letter and a vowel key, or -1 when the
// pair has none (no row for "y", or not a vowel key).
int syllable_code(int previous, int key);

// A printable key typed with Ethiopic input on, for the current buffer:
// what it replaces before point is gone, and the key to run is returned (a
// code-page byte, ASCII, or a character key for a UTF-8 buffer); -1 when
// nothing goes in (an a taken into a -wa form, or a letter the code page
// lacks, refused with the bell and a message).
KeyCode type_ethiopic_key(KeyCode key);
// The bell and the message for a character a code-page buffer cannot hold.
void refuse_character(char32_t cp);

// A key typed into a prompt's answer text[0..n) with Ethiopic input on:
// false when it is no Ethiopic input (it goes in as typed). Otherwise the
// answer loses its last remove bytes and gains bytes[0..count) (nothing at
// all when the key is taken into the letter before, or refused).
bool type_answer_key(TypingState& state, KeyCode key, const char* text, int n, bool utf8,
                     AnswerEdit& edit);
// The bytes a character that arrived as itself adds to an answer; 0 after
// the bell and the message when the code page has none.
int answer_character(char32_t cp, bool utf8, char bytes[4]);
// Alt-A and Alt-L: Ethiopic input on or off; false for any other key.
bool ethiopic_switch_key(KeyCode key);
