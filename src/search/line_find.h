#pragma once
#include <cstdint>

// A fast first look for a plain pattern inside one line: the places where
// its first and last bytes both stand (in either case), sixteen at a time,
// are the only ones its other bytes are compared at. What the jump tables
// find one jump of a few bytes at a time, a line at a time.
struct LineFinder {
    const unsigned char* wanted = nullptr;   // the pattern's bytes, folded
    const unsigned char* fold = nullptr;     // the fold table they were folded with
    int32_t length = 0;
    unsigned char first[2] = {};             // the bytes that fold to wanted[0]
    unsigned char last[2] = {};              // and to wanted[length - 1]
};

// Prepares a finder for the length folded bytes wanted (which the caller
// keeps); false when it cannot serve (no pattern, or a first or last byte
// that more than two bytes fold to).
bool line_finder_prepare(LineFinder& f, const unsigned char* wanted, int32_t length,
                         const unsigned char* fold);
// The first offset at or after from where the pattern lies whole within
// text[0, n), its bytes compared through the fold table; -1 when none.
int32_t line_find(const LineFinder& f, const unsigned char* text, int32_t n, int32_t from);
struct Line;
// The first place at or after (line, at), on the lines before header,
// where the pattern lies whole within a line: line and at are moved there;
// false when there is none.
bool lines_find(const LineFinder& f, Line*& line, int32_t& at, const Line* header);
