/*
 * Checks the UTF-8 routines on literal byte strings, with no editor or terminal behind them.
 * Decoding runs from a table of good and malformed sequences, and encoding is checked by decoding
 * its own output. A malformed sequence is expected to cost one byte, so a scan over damaged text
 * still moves on.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The pointer is into s itself and holds only while s lives.
const unsigned char* bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

struct DecodeCase {
    std::string text;
    // For a refused sequence this is its first byte, not a code point.
    int32_t code;
    int length;
    bool valid;
};

TEST(Utf8, DecodesEachKindOfSequenceAndRefusesBadOnesOneByteAtATime) {
    const DecodeCase cases[] = {
        {"a", 'a', 1, true},
        {"\xC3\xA9", 0xE9, 2, true},
        {"\xE1\x88\xB0", 0x1230, 3, true},              // ሰ
        {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
        {"\x80", 0x80, 1, false},                       // stray continuation
        {"\xC0\x80", 0xC0, 1, false},                   // overlong NUL
        {"\xE0\x80\xAF", 0xE0, 1, false},               // overlong
        {"\xED\xA0\x80", 0xED, 1, false},               // surrogate
        {"\xF4\x90\x80\x80", 0xF4, 1, false},           // past U+10FFFF
        {"\xE1\x88", 0xE1, 1, false},                   // cut short
        {"\xE1\x41\x42", 0xE1, 1, false},               // broken by ASCII
    };
    for (const auto& c : cases) {
        const Utf8Char got = utf8_decode(bytes(c.text), static_cast<int32_t>(c.text.size()));
        EXPECT_EQ(got.code, c.code) << c.text;
        EXPECT_EQ(got.length, c.length) << c.text;
        EXPECT_EQ(got.valid, c.valid) << c.text;
    }
}

TEST(Utf8, EncodeRoundTripsAndStepsBackOverWholeCharacters) {
    for (int32_t code : {0x41, 0xE9, 0x1230, 0x1369, 0x4E2D, 0x1F600}) {
        unsigned char out[4];
        const int n = utf8_encode(code, out);
        ASSERT_GT(n, 0);
        const Utf8Char back = utf8_decode(out, n);
        EXPECT_TRUE(back.valid);
        EXPECT_EQ(back.code, code);
        EXPECT_EQ(back.length, n);
    }
    unsigned char none[4];
    // A length of 0 means refused: a surrogate, then the first value past U+10FFFF.
    EXPECT_EQ(utf8_encode(0xD800, none), 0);
    EXPECT_EQ(utf8_encode(0x110000, none), 0);

    const std::string line = "a\xE1\x88\xB0\x80\xF0\x9F\x98\x80";   // a ሰ <80> 😀
    const int32_t end = static_cast<int32_t>(line.size());
    // The characters start at offsets 0, 1, 4 and 5, and the end is 9; each step back must land on
    // one of those starts.
    EXPECT_EQ(utf8_previous(bytes(line), end), 5);
    EXPECT_EQ(utf8_previous(bytes(line), 5), 4);   // the invalid byte alone
    EXPECT_EQ(utf8_previous(bytes(line), 4), 1);
    EXPECT_EQ(utf8_previous(bytes(line), 1), 0);
}

TEST(Utf8, ValidityAndWidths) {
    // Ten bytes are three letters of three bytes each and the blank, so the cut falls between
    // characters.
    EXPECT_TRUE(utf8_valid(bytes("ሰላም abc"), 10));
    const std::string bad = "ab\xFF";
    EXPECT_FALSE(utf8_valid(bytes(bad), 3));
    EXPECT_EQ(utf8_width(0x1230), 1);   // Ethiopic is narrow
    EXPECT_EQ(utf8_width(0x135D), 0);   // Ethiopic combining mark
    EXPECT_EQ(utf8_width(0x4E2D), 2);   // CJK is wide
}

}  // namespace
