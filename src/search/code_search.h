#pragma once
#include <cstdint>

#include "text/characters.h"
#include "text/line.h"

// Searching UTF-8 text by whole characters. In a UTF-8 buffer a search
// character is a code point; each invalid byte is a character of its own,
// kept apart from every code point so it matches only the same byte.

constexpr int32_t RAW_BYTE_BASE = 0x110000;   // invalid byte b reads as RAW_BYTE_BASE + b

// The codec of the buffer searched (the current one).
const Codec& search_codec();
// The byte-by-byte fold of the current buffer's scanners: the code page's
// letters there, only ASCII letters in UTF-8 text (the code page's accented
// letters are parts of sequences there).
const unsigned char* search_fold_table(bool exact);
// Unicode's simple case folding of a code point (invalid bytes and
// characters without case fold to themselves).
int32_t fold_code(int32_t c);
// Whether two search characters are equal, honouring EXACT mode.
bool codes_match(int32_t a, int32_t b);
// Steps over one whole character of a UTF-8 buffer and returns it: 13 for
// a line end, -1 at the edge of the buffer.
int32_t next_code(Position& position, int direction);
// Every character with case lies below: the planes above hold ideographs,
// tags and private use. The fold classes are looked for there alone, a
// tenth of the work, done on the first search of a session.
constexpr int32_t CASED_LIMIT = 0x20000;
// Every character that matches c when case is folded, c among them (a
// singleton for most); writes at most room of them and returns how many
// there are.
int fold_class(int32_t c, int32_t* out, int room);
// Whether the UTF-8 text holds a character that matches one with other bytes
// than the ASCII case pair (é and É, k and the Kelvin sign), so that bytes
// alone cannot find every match.
bool needs_unicode_folding(const unsigned char* text, int32_t length);

// The bytes that a character matching a literal can begin with (forward) or
// end with (backward): the scanners skip every other byte without decoding.
// Literals that match only themselves (an Ethiopic syllable, whose lead
// byte begins every other syllable too) are looked for whole: a sequence of
// the first of them, and forward of those that follow it.
struct CandidateBytes {
    bool member[256] = {};
    unsigned char bytes[8] = {};
    int count = 0;    // distinct bytes; above the room of bytes only member holds
    unsigned char sequence[8] = {};
    int sequence_length = 0;   // looked for whole when 2 or more
};
void candidate_bytes(int32_t literal, bool exact, int direction, CandidateBytes& out);
// Adds the next literal of a forward scan to the sequence; false when it
// cannot be (it matches other characters too, or there is no room).
bool extend_candidate_sequence(CandidateBytes& out, int32_t literal, bool exact);
// The first offset from `from` in text[0, length) where a candidate begins;
// length when there is none.
int32_t find_candidate(const unsigned char* text, int32_t from, int32_t length,
                       const CandidateBytes& set);
// The offset of the last byte of the last candidate that ends before `end`;
// -1 when none.
int32_t find_candidate_backward(const unsigned char* text, int32_t end, const CandidateBytes& set);
// Decodes the search character at text[0] (length bytes there); sets used.
int32_t pattern_code(const unsigned char* text, int32_t length, int& used);
