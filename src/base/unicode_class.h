#pragma once
#include <cstdint>

// Unicode classes of a code point, from utf8proc's tables.

// The general categories as text is split into words: letters, combining
// marks, decimal digits, other numbers (Ethiopic numerals among them),
// spaces (the separators), and everything else.
enum class UnicodeClass : uint8_t { Letter, Mark, Digit, OtherNumber, Space, Other };
UnicodeClass unicode_class(int32_t code);

// Letters, combining marks and numbers are word characters; punctuation
// (the Ethiopic wordspace and full stop among it), symbols, separators and
// controls separate words.
bool unicode_word_character(int32_t code);
// Letters with case: whether the code point is an upper- or lower-case
// form, and its simple mapping to the other (the code point itself when it
// has none; an Ethiopic letter has none).
bool unicode_is_upper(int32_t code);
bool unicode_is_lower(int32_t code);
int32_t unicode_to_upper(int32_t code);
int32_t unicode_to_lower(int32_t code);

// A code point that is no assigned character: a gap in a block or a
// noncharacter (U+FFFE, U+10FFFF). A terminal gives it no agreed width.
bool unicode_unassigned(int32_t code);
// A nonspacing or enclosing combining mark, drawn on the character before.
bool unicode_combining_mark(int32_t code);
// The simple title-case mapping (the first letter of a capitalized word):
// U+01C6 dž gives U+01C5 Dž, where upper case gives U+01C4 DŽ.
int32_t unicode_to_title(int32_t code);
