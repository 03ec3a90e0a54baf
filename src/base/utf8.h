#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 sequences in byte text. A byte that does not begin a valid sequence
// (a stray continuation byte, a cut or overlong sequence, a surrogate or a
// value past U+10FFFF) is a character of its own, one byte long, so that text
// with invalid bytes keeps them byte-exact.

struct Utf8Char {
    int32_t code;   // the code point, or the invalid byte's value
    int length;     // bytes taken, 1 to 4; 0 only when no byte was given
    bool valid;     // false: code is a lone invalid byte
};

// The character that starts at text[0], with length bytes available.
Utf8Char utf8_decode(const unsigned char* text, int32_t length);
// Where the character that ends just before offset starts (offset > 0).
int32_t utf8_previous(const unsigned char* text, int32_t offset);
// Writes the UTF-8 of code (a scalar value) to out; the number of bytes, 0
// for a value that has none.
int utf8_encode(int32_t code, unsigned char out[4]);
// True when the whole text is valid UTF-8.
bool utf8_valid(const unsigned char* text, int64_t length);
// Terminal cells the character takes: 0 for a combining mark, 2 for a wide
// East Asian character, 1 otherwise (an invalid byte counts as the width of
// its escape, which the screen decides).
int utf8_width(int32_t code);

// "U+XXXX" for cp.
void code_point_name(char32_t cp, char* text, int size);

// The same over strings. Decodes the character at text[i] and moves i past
// it: -1 for an invalid byte (i moves one byte), -2 when text ends inside a
// sequence that may yet be valid (i stays), as a reader of a stream needs.
int32_t decode_utf8(std::string_view text, std::size_t& i);
// Appends the UTF-8 form of cp; any value up to 0x1FFFFF, so that what a
// cell holds is sent as it is.
void append_utf8(std::string& out, char32_t cp);
// The UTF-8 form of text.
std::string utf8_of(std::u32string_view text);
