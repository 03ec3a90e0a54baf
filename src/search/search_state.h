#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/key_code.h"
#include "text/buffer.h"
#include "text/line.h"

constexpr int PATTERN_SIZE = 128;        // a pattern holds at most 127 characters
constexpr int COMPILED_SIZE = 128;       // elements of a compiled form, end included

// Kinds of compiled pattern elements (low byte) and the repeat bit.
constexpr uint16_t PE_END = 0;
constexpr uint16_t PE_LITERAL = 1;
constexpr uint16_t PE_ANY = 2;
constexpr uint16_t PE_CLASS = 3;
constexpr uint16_t PE_NOT_CLASS = 4;
constexpr uint16_t PE_LINE_START = 5;
constexpr uint16_t PE_LINE_END = 6;
constexpr uint16_t PE_REPEAT = 0x100;

// Kinds of compiled replacement elements.
constexpr uint16_t RE_END = 0;
constexpr uint16_t RE_LITERAL = 1;
constexpr uint16_t RE_MATCH = 7;

// 256 bits: bit c set when character c is a member. In a UTF-8 buffer the
// bits hold code points below 256 and ranges hold the rest.
struct CodeRange {
    int32_t first;
    int32_t last;
};
struct CharacterSet {
    unsigned char bits[32];
    std::vector<CodeRange> ranges;
};

struct PatternElement {
    uint16_t kind = PE_END;
    int32_t value = 0;               // the character of a literal (a code point in UTF-8)
    CharacterSet* set = nullptr;     // the members of a class
};

struct ReplacementElement {
    uint16_t kind = RE_END;
    char* text = nullptr;            // literal text, NUL-terminated, heap
};

// Places where the rest of a compiled pattern is known not to match, for
// the one scan under way: backtracking over several "*" elements then costs
// at most elements x line length tries per line, never an exponential number.
struct MatchFailures {
    const struct PatternElement* base = nullptr;  // the scan's pattern; none outside a scan
    int elements = 0;                             // its length, end excluded
    const Line* line = nullptr;                   // the line the bits are for
    int32_t columns = 0;                          // its length + 1
    std::vector<uint64_t> bits;                   // element-major, one bit a place
};

// The search subsystem's part of the editor. Fields carry default
// initialisers with their start-up values, so a fresh state is a fresh editor.
struct SearchState {
    char pattern[PATTERN_SIZE] = {};      // $search
    char reversed[PATTERN_SIZE] = {};     // the pattern backwards
    char replacement[PATTERN_SIZE] = {};  // $replace
    // The encodings the pattern and the replacement are written in: those of
    // the buffer that was current when each was set. A search in a buffer
    // of the other encoding converts them first.
    Encoding pattern_encoding = Encoding::CodePage;
    Encoding replacement_encoding = Encoding::CodePage;
    char* match_text = nullptr;           // $match, heap, may be none
    MatchFailures failures;               // of the compiled scan under way

    // Where the comparison of the last candidate began, and its length.
    Line* match_line = nullptr;
    int32_t match_offset = 0;
    int32_t match_length = 0;
    int32_t previous_match_length = 0;

    std::array<uint16_t, 256> forward_jump_table = {};
    std::array<uint16_t, 256> backward_jump_table = {};
    uint16_t forward_mismatch_jump = 0;
    uint16_t backward_mismatch_jump = 0;

    bool pattern_magic = false;           // the compiled pattern holds metacharacters
    bool compiled_utf8 = false;           // the compiled forms read the pattern as UTF-8
    bool jump_tables_utf8 = false;        // the jump tables fold as in a UTF-8 buffer
    bool replacement_magic = false;
    std::array<PatternElement, COMPILED_SIZE> compiled = {};
    std::array<PatternElement, COMPILED_SIZE + 1> reversed_compiled = {};
    std::array<ReplacementElement, COMPILED_SIZE> compiled_replacement = {};


    // A key pushed back for the command loop by the incremental search.
    int pushed_key = -1;
    int (*saved_get_char)() = nullptr;
};

// The search layer's state; only code in src/search touches it.
extern SearchState g_search;
// Frees what it holds on the heap (before a fresh state, in the tests).
void search_release();
