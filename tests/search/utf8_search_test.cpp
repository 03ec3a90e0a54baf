// Searching a UTF-8 buffer: whole characters, Unicode case folding, stray
// bytes as characters of their own, in the plain and the compiled scanner.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <utf8proc.h>

#include "command/commands.h"
#include "base/utf8.h"
#include "search/code_search.h"
#include "search/search.h"
#include "search_fixture.h"
#include "support/font_scope.h"
#include "text/buffer.h"

namespace search_test {
namespace {

// x ሰ ላ ም ' ' É t e ' ' 中 a b ' ' ሰ <80> ላ, at byte offsets
// 0 1 4 7 10 11 13 14 15 16 19 20 21 22 25 26 (end 29).
const char* const kLine = "x\u1230\u120B\u121D \u00C9te \u4E2Dab \u1230\x80\u120B";

struct Utf8Row {
    const char* name;
    const char* pattern;
    int modes;
    int direction;
    bool found;
    int offset;          // point afterwards: after the match forward, at its start backward
    const char* match;   // $match afterwards
};

class Utf8Search : public SearchTest, public testing::WithParamInterface<Utf8Row> {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        current_buffer()->encoding = Encoding::Utf8;
    }
};

TEST_P(Utf8Search, FindsWholeCharacters)
{
    const Utf8Row& row = GetParam();
    load(kLine);
    set_modes(row.modes);
    if (row.direction == BACKWARD)
        set_point(0, 29);
    reply(row.pattern);
    Status status = row.direction == FORWARD ? search_forward(FALSE, 1) : search_reverse(FALSE, 1);
    EXPECT_EQ(status, row.found ? TRUE : FALSE);
    if (row.found) {
        EXPECT_EQ(point(), std::make_pair(0, row.offset));
        EXPECT_EQ(std::string(match_text()), row.match);
    }
    EXPECT_EQ(text(), kLine);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8Search,
    testing::Values(
        Utf8Row{"Ethiopic", "\u120B\u121D", 0, FORWARD, true, 10, "\u120B\u121D"},
        Utf8Row{"LatinFoldsByCharacter", "\u00E9TE", 0, FORWARD, true, 15, "\u00C9te"},
        Utf8Row{"ExactKeepsCaseApart", "\u00E9TE", MODE_EXACT, FORWARD, false, 0, ""},
        Utf8Row{"AsciiFolds", "AB", 0, FORWARD, true, 21, "ab"},
        Utf8Row{"NeverInsideACharacter", "\x88", 0, FORWARD, false, 0, ""},
        Utf8Row{"StrayByteIsACharacter", "\x80", 0, FORWARD, true, 26, "\x80"},
        Utf8Row{"WideCharacter", "\u4E2Da", 0, FORWARD, true, 20, "\u4E2Da"},
        Utf8Row{"BackwardWholeCharacter", "\u1230", 0, BACKWARD, true, 22, "\u1230"},
        Utf8Row{"BackwardFolds", "\u00E9t", 0, BACKWARD, true, 11, "\u00C9t"},
        Utf8Row{"MagicDotTakesAStrayByte", "\u1230.\u120B", MODE_MAGIC, FORWARD, true, 29, "\u1230\x80\u120B"},
        Utf8Row{"MagicDotTakesAWholeLetter", ".\u121D", MODE_MAGIC, FORWARD, true, 10, "\u120B\u121D"},
        Utf8Row{"MagicDotTakesAWideLetter", ".ab", MODE_MAGIC, FORWARD, true, 21, "\u4E2Dab"},
        Utf8Row{"MagicRangeOfEthiopic", "[\u1230-\u1238]\u120B", MODE_MAGIC, FORWARD, true, 7, "\u1230\u120B"},
        Utf8Row{"MagicClassFolds", "[\u00E9]te", MODE_MAGIC, FORWARD, true, 15, "\u00C9te"},
        Utf8Row{"MagicNegatedClassTakesAWholeLetter", "x[^a]\u120B", MODE_MAGIC, FORWARD, true, 7, "x\u1230\u120B"},
        Utf8Row{"MagicStarOverLetters", "\u1230[\u1200-\u12FF]*\u121D", MODE_MAGIC, FORWARD, true, 10, "\u1230\u120B\u121D"},
        Utf8Row{"MagicBackward", "\u1230.", MODE_MAGIC, BACKWARD, true, 22, "\u1230\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases a scanner that skips by bytes can get wrong: characters beyond
// ASCII that fold with an ASCII letter (K, the Kelvin sign, and k; ſ, the
// long s, and s), matches just after a stray byte or at a line end, and
// Ethiopic needles, in both directions and in EXACT and MAGIC mode.
struct SkipRow {
    const char* name;
    const char* text;       // '\n' between lines
    const char* pattern;    // '\r' is a line break
    int modes;
    int direction;          // backward starts at the end of the text
    bool found;
    std::pair<int, int> point;   // after the match forward, at its start backward
    const char* match;
};

void PrintTo(const SkipRow& row, std::ostream* out) { *out << row.name; }

class Utf8Skip : public SearchTest, public testing::WithParamInterface<SkipRow> {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        current_buffer()->encoding = Encoding::Utf8;
    }
};

TEST_P(Utf8Skip, FindsWhatTheCharacterScanFinds)
{
    const SkipRow& row = GetParam();
    load(row.text);
    set_modes(row.modes);
    if (row.direction == BACKWARD) {
        const std::string all = row.text;
        const size_t last = all.rfind('\n');
        const int lines = static_cast<int>(std::count(all.begin(), all.end(), '\n'));
        set_point(lines, static_cast<int>(last == std::string::npos ? all.size() : all.size() - last - 1));
    }
    reply(row.pattern);
    Status status = row.direction == FORWARD ? search_forward(FALSE, 1) : search_reverse(FALSE, 1);
    EXPECT_EQ(status, row.found ? TRUE : FALSE);
    if (row.found) {
        EXPECT_EQ(point(), row.point);
        EXPECT_EQ(std::string(match_text()), row.match);
    }
    EXPECT_EQ(text(), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8Skip,
    testing::Values(
        SkipRow{"AsciiNeedleFindsKelvinSign", "a \u212Aelvin", "kelvin", 0, FORWARD, true, {0, 10}, "\u212Aelvin"},
        SkipRow{"UpperCaseFindsKelvinSign", "ab\u212A", "K", 0, FORWARD, true, {0, 5}, "\u212A"},
        SkipRow{"AsciiNeedleFindsLongS", "xy \u017Ftop", "stop", 0, FORWARD, true, {0, 8}, "\u017Ftop"},
        SkipRow{"LongSLaterInNeedle", "mi\u017F\u017F", "MISS", 0, FORWARD, true, {0, 6}, "mi\u017F\u017F"},
        SkipRow{"KelvinSignNeedleFindsK", "xka", "\u212Aa", 0, FORWARD, true, {0, 3}, "ka"},
        SkipRow{"DottedCapitalIFindsOnlyItself", "ii \u0130", "\u0130", 0, FORWARD, true, {0, 5}, "\u0130"},
        SkipRow{"IFindsNeitherTurkicI", "\u0130\u0131 i", "I", 0, FORWARD, true, {0, 6}, "i"},
        SkipRow{"DotlessIBackwardFindsOnlyItself", "\u0131 I", "\u0131", 0, BACKWARD, true, {0, 0}, "\u0131"},
        SkipRow{"SharpSFindsCapitalSharpS", "gro\u1E9E", "gro\u00DF", 0, FORWARD, true, {0, 6}, "gro\u1E9E"},
        SkipRow{"KelvinSignBackward", "\u212A1 x", "k1", 0, BACKWARD, true, {0, 0}, "\u212A1"},
        SkipRow{"ExactKeepsKelvinSignApart", "\u212Aelvin kelvin", "kelvin", MODE_EXACT, FORWARD, true, {0, 15}, "kelvin"},
        SkipRow{"ExactBackwardKeepsKelvinSignApart", "kelvin \u212Aelvin", "kelvin", MODE_EXACT, BACKWARD, true, {0, 0}, "kelvin"},
        SkipRow{"ExactFindsOnlyTheKelvinSign", "k \u212A", "\u212A", MODE_EXACT, FORWARD, true, {0, 5}, "\u212A"},
        SkipRow{"RightAfterStrayByte", "\x80" "ab", "AB", 0, FORWARD, true, {0, 3}, "ab"},
        SkipRow{"RightAfterStrayPartnerLead", "\xE2kelvin", "kelvin", 0, FORWARD, true, {0, 7}, "kelvin"},
        SkipRow{"RightAfterCutKelvinSign", "\xE2\x84kelvin", "kelvin", 0, FORWARD, true, {0, 8}, "kelvin"},
        SkipRow{"BackwardRightAfterStrayByte", "\xE2\x84\u017F", "s", 0, BACKWARD, true, {0, 2}, "\u017F"},
        SkipRow{"StrayBytesNotInsideACharacter", "\u1230 \u1230", "\x88\xB0", 0, FORWARD, false, {0, 0}, ""},
        SkipRow{"StrayBytesNotInsideCharactersBackward", "\u1230\u1208", "\x88\xB0\u1208", 0, BACKWARD, false, {0, 0}, ""},
        SkipRow{"StrayBytesFoundPastOnesInsideCharacters", "\u1230\u1208 \x88\xB0\u1208", "\x88\xB0\u1208", 0, FORWARD, true, {0, 12}, "\x88\xB0\u1208"},
        SkipRow{"StrayBytesFoundBackwardPastOnesInsideCharacters", "\x88\xB0\u1208 \u1230\u1208", "\x88\xB0\u1208", MODE_EXACT, BACKWARD, true, {0, 0}, "\x88\xB0\u1208"},
        SkipRow{"StrayByteNeedleNotInsideACharacter", "\u212A \x84", "\x84", 0, FORWARD, true, {0, 5}, "\x84"},
        SkipRow{"AtLineEnd", "one \u212A\ntwo", "k", 0, FORWARD, true, {0, 7}, "\u212A"},
        SkipRow{"AcrossLineEnd", "a\u017F\nnext", "s\rn", 0, FORWARD, true, {1, 1}, "\u017F\rn"},
        SkipRow{"LineBreakFirst", "ab\n\u212Ac", "\rk", 0, FORWARD, true, {1, 3}, "\r\u212A"},
        SkipRow{"AtLineEndBackward", "\u017F\nx\u017F", "xs", 0, BACKWARD, true, {1, 0}, "x\u017F"},
        SkipRow{"NextLineAfterNone", "\u1230\u1208\n\u1208\u1230\u1208", "\u1230\u1208", 0, FORWARD, true, {0, 6}, "\u1230\u1208"},
        SkipRow{"EthiopicNeedle", "\u1208\u1208\u1230 \u1230\u121D", "\u1230\u121D", 0, FORWARD, true, {0, 16}, "\u1230\u121D"},
        SkipRow{"EthiopicNeedleAfterStrayLead", "\xE1\u1230", "\u1230", 0, FORWARD, true, {0, 4}, "\u1230"},
        SkipRow{"EthiopicNeedleBackward", "\u1230\u121D \u1230\u1208", "\u1230", 0, BACKWARD, true, {0, 7}, "\u1230"},
        SkipRow{"EthiopicNeedleWithKelvinSign", "\u1230k \u1230\u212A", "\u1230K", 0, FORWARD, true, {0, 4}, "\u1230k"},
        SkipRow{"EthiopicExact", "\u1230\u121D", "\u121D", MODE_EXACT, FORWARD, true, {0, 6}, "\u121D"},
        SkipRow{"MagicKelvinSignFirst", "\u212Aat", "k.t", MODE_MAGIC, FORWARD, true, {0, 5}, "\u212Aat"},
        SkipRow{"MagicBackwardLongS", "a\u017F", "a[s]", MODE_MAGIC, BACKWARD, true, {0, 0}, "a\u017F"},
        SkipRow{"MagicStrayByteFirst", "\u212A \x84x", "\x84.", MODE_MAGIC, FORWARD, true, {0, 6}, "\x84x"},
        SkipRow{"MagicBackwardStrayByteLast", "a\x84 \u212A", "[a]\x84", MODE_MAGIC, BACKWARD, true, {0, 0}, "a\x84"},
        SkipRow{"MagicEthiopicSequence", "\u1230\u1208 \u1230\u121Dx", "\u1230\u121D.", MODE_MAGIC, FORWARD, true, {0, 14}, "\u1230\u121Dx"},
        SkipRow{"MagicExactKelvin", "\u212Aat kat", "k.t", MODE_MAGIC | MODE_EXACT, FORWARD, true, {0, 9}, "kat"},
        SkipRow{"NotFoundPastTheLastLine", "\u1230\n\u1208", "k", 0, FORWARD, false, {0, 0}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchTest, ReplaceInUtf8BufferChangesWholeCharacters)
{
    current_buffer()->encoding = Encoding::Utf8;
    load("\u1230\u120B\u121D \u1230\u120B\u121D\n\u00C9t\u00E9");
    reply("\u120B");
    reply("\u1209");   // ሉ
    EXPECT_EQ(replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "\u1230\u1209\u121D \u1230\u1209\u121D\n\u00C9t\u00E9");
    set_point(0, 0);
    reply("\u00E9");
    reply("e");
    EXPECT_EQ(replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "\u1230\u1209\u121D \u1230\u1209\u121D\nete");
}

TEST_F(SearchTest, MagicPatternCompiledForOneEncodingIsCompiledAgainForTheOther)
{
    load("a\u00E9b");
    set_modes(MODE_MAGIC);
    current_buffer()->encoding = Encoding::Utf8;
    reply("a.b");
    EXPECT_EQ(search_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 4));
    // Read as code-page bytes the same line has two characters between.
    current_buffer()->encoding = Encoding::CodePage;
    set_point(0, 0);
    EXPECT_EQ(hunt_forward(FALSE, 1), FALSE);
}

} // namespace
} // namespace search_test

namespace search_test {
namespace {

// Byte 0x6D of the code page is drawn as ም, byte 0x91 as ሀ.
TEST_F(SearchTest, PatternTypedInOneEncodingFindsTheSameCharactersInTheOther)
{
    FontScope font(ethiopic_font_map());   // byte 0x6D is ም
    load("ab\u121Dc");
    current_buffer()->encoding = Encoding::Utf8;
    set_search_pattern("m");   // set while a code-page buffer was current
    g_editor.search.pattern_encoding = Encoding::CodePage;
    EXPECT_EQ(hunt_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 5));
    EXPECT_EQ(std::string(search_pattern()), "\u121D");

    // Back in a code-page buffer, the pattern is the byte again.
    current_buffer()->encoding = Encoding::CodePage;
    load("xxm");
    EXPECT_EQ(hunt_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 3));
    EXPECT_EQ(std::string(search_pattern()), "m");
}

TEST_F(SearchTest, PatternTheCodePageCannotHoldFindsNothingThereAndIsKept)
{
    current_buffer()->encoding = Encoding::Utf8;
    reply("\u4E2D");
    load("a\u4E2D");
    EXPECT_EQ(search_forward(FALSE, 1), TRUE);
    current_buffer()->encoding = Encoding::CodePage;
    load("abc");
    EXPECT_EQ(hunt_forward(FALSE, 1), FALSE);
    current_buffer()->encoding = Encoding::Utf8;
    load("\u4E2D");
    EXPECT_EQ(hunt_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 3));
}

TEST_F(SearchTest, ReplacementIsInsertedInTheBufferEncoding)
{
    FontScope font(ethiopic_font_map());
    // Pattern and replacement typed in a code-page buffer ...
    load("mam");
    reply("a");
    reply("m");
    EXPECT_EQ(replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "mmm");
    // ... then used in a UTF-8 buffer hold the characters the code page drew.
    current_buffer()->encoding = Encoding::Utf8;
    load("\u12A5x");   // እ is code-page byte 0x61, "a"
    reply("");
    reply("");
    EXPECT_EQ(replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "\u121Dx");
}

} // namespace
} // namespace search_test

namespace search_test {
namespace {

// The fold classes are gathered below CASED_LIMIT only: should utf8proc ever
// give case to a character above it, this says so.
TEST(FoldClasses, NoCharacterAboveTheCasedLimitHasCase)
{
    int32_t cased = -1;
    for (int32_t c = CASED_LIMIT; c < RAW_BYTE_BASE && cased < 0; ++c)
        if (fold_code(c) != c || utf8proc_toupper(c) != c)
            cased = c;
    EXPECT_EQ(cased, -1);
}

TEST(FoldClasses, HoldEveryCharacterThatMatches)
{
    struct {
        int32_t c;
        std::vector<int32_t> members;
    } cases[] = {
        {'k', {'K', 'k', 0x212A}},
        {0x212A, {'K', 'k', 0x212A}},
        {'S', {'S', 's', 0x17F}},
        {'a', {'A', 'a'}},
        {'1', {'1'}},
        {0x1230, {0x1230}},
        {0xDF, {0xDF, 0x1E9E}},
        // Without simple case folding, the Turkic I's are classes of their own.
        {'i', {'I', 'i'}},
        {0x130, {0x130}},
        {0x131, {0x131}},
        {RAW_BYTE_BASE + 0x80, {RAW_BYTE_BASE + 0x80}},
    };
    for (const auto& row : cases) {
        int32_t got[16];
        const int n = fold_class(row.c, got, 16);
        std::vector<int32_t> members(got, got + n);
        std::sort(members.begin(), members.end());
        EXPECT_EQ(members, row.members) << row.c;
        for (int32_t m : members)
            EXPECT_TRUE(fold_code(m) == fold_code(row.c) || m == row.c) << row.c << " " << m;
    }
}

} // namespace
} // namespace search_test

namespace search_test {
namespace {

// Every match of an Ethiopic needle, hunted one after another forward and
// then backward, over lines of every length from none to past several
// blocks of the skip, the needle at every kind of place: the positions are
// those of the needle's bytes, as the text is valid UTF-8.
TEST_F(SearchTest, HuntsEveryEthiopicMatchInLinesOfEveryLength)
{
    current_buffer()->encoding = Encoding::Utf8;
    const std::string needle = "\u1230\u121D";   // ሰም
    // ም only in the needle: no match but those put there.
    const std::string other[] = {"\u1230", "\u1208", " ", "a", "\u1230\u1208"};
    uint32_t seed = 7;
    auto next = [&seed] { seed = seed * 1103515245 + 12345; return (seed >> 16) & 0x7FFF; };
    std::string all;
    std::vector<std::pair<int, int>> ends;   // after each match
    std::vector<std::pair<int, int>> starts;
    for (int line = 0; line < 60; ++line) {
        std::string text;
        const int pieces = line;
        for (int k = 0; k < pieces; ++k) {
            if (next() % 9 == 0) {
                starts.emplace_back(line, static_cast<int>(text.size()));
                text += needle;
                ends.emplace_back(line, static_cast<int>(text.size()));
            } else {
                text += other[next() % std::size(other)];
            }
        }
        all += (line ? "\n" : "") + text;
    }
    ASSERT_GT(ends.size(), 20u);
    load(all);
    set_search_pattern(needle.c_str());
    g_editor.search.pattern_encoding = Encoding::Utf8;
    for (const auto& end : ends) {
        ASSERT_EQ(hunt_forward(FALSE, 1), TRUE);
        ASSERT_EQ(point(), end);
    }
    EXPECT_EQ(hunt_forward(FALSE, 1), FALSE);
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        ASSERT_EQ(hunt_backward(FALSE, 1), TRUE);
        ASSERT_EQ(point(), *it);
    }
    EXPECT_EQ(hunt_backward(FALSE, 1), FALSE);
    EXPECT_EQ(text(), all);
}

} // namespace
} // namespace search_test

namespace search_test {
namespace {

// The skips of the UTF-8 scanners, plain, EXACT and MAGIC, checked against
// the plainest search there is: decode the whole text, compare character
// by character from every place. Texts of letters that fold with characters of other bytes,
// Ethiopic, stray and cut sequences and line ends; needles taken from the
// text (some letters turned to their partners) or made of the same pieces.
struct Place {
    int32_t code;
    std::pair<int, int> start;
    std::pair<int, int> end;
};

std::vector<Place> decode_text(const std::string& text)
{
    std::vector<Place> places;
    int line = 0;
    int offset = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto n = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < n;) {
        if (p[i] == '\n') {
            places.push_back({13, {line, offset}, {line + 1, 0}});
            ++line;
            offset = 0;
            ++i;
            continue;
        }
        int32_t stop = i;
        while (stop < n && p[stop] != '\n')
            ++stop;
        int used = 1;
        const int32_t c = pattern_code(p + i, stop - i, used);
        places.push_back({c, {line, offset}, {line, offset + used}});
        offset += used;
        i += used;
    }
    return places;
}

std::vector<int32_t> decode_needle(const std::string& needle)
{
    std::vector<int32_t> codes;
    const auto* p = reinterpret_cast<const unsigned char*>(needle.data());
    const auto n = static_cast<int32_t>(needle.size());
    for (int32_t i = 0; i < n;) {
        int used = 1;
        codes.push_back(pattern_code(p + i, n - i, used));
        i += used;
    }
    return codes;
}

TEST_F(SearchTest, SkipsFindWhatComparingEveryPlaceFinds)
{
    current_buffer()->encoding = Encoding::Utf8;
    const std::string pieces[] = {"a", "k", "K", "s", "S", "\u212A", "\u017F", "\u00DF", "\u1E9E", "\u00E9",
                                  "\u00C9", "\u1230", "\u121D", "\u1208", " ", "1", "\x80", "\xE2", "\xE2\x84",
                                  "\xE1", "\xE1\x88", "\xC5", "\n"};
    // Letters and their partners of other bytes, for needles that differ
    // from the text they should find.
    const std::pair<std::string, std::string> partners[] = {
        {"k", "\u212A"}, {"K", "k"}, {"\u212A", "K"}, {"s", "\u017F"}, {"\u017F", "S"}, {"\u00DF", "\u1E9E"},
        {"\u00E9", "\u00C9"}};
    uint32_t seed = 99;
    auto next = [&seed] { seed = seed * 1103515245 + 12345; return (seed >> 16) & 0x7FFF; };
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        std::string typed;
        const int count = 1 + static_cast<int>(next() % 50);
        for (int k = 0; k < count; ++k)
            typed += pieces[next() % std::size(pieces)];
        // The text as the buffer holds it: a line end typed last ends the
        // last line, it adds no empty one.
        load(typed);
        const std::string text = this->text();
        const std::vector<Place> places = decode_text(text);
        for (int trial = 0; trial < 6; ++trial) {
            std::string needle;
            if (trial % 2 == 0 && !places.empty()) {
                // Characters of the text, from a place in it.
                const size_t from = next() % places.size();
                const size_t length = 1 + next() % 4;
                for (size_t k = from; k < places.size() && k < from + length; ++k) {
                    int32_t c = places[k].code;
                    unsigned char bytes[4];
                    if (c == 13)
                        needle += '\r';
                    else if (c >= RAW_BYTE_BASE)
                        needle += static_cast<char>(c - RAW_BYTE_BASE);
                    else
                        needle.append(reinterpret_cast<char*>(bytes), static_cast<size_t>(utf8_encode(c, bytes)));
                }
                for (const auto& [from_text, to] : partners) {
                    const size_t at = needle.find(from_text);
                    if (at != std::string::npos && next() % 2)
                        needle.replace(at, from_text.size(), to);
                }
            } else {
                const int length = 1 + static_cast<int>(next() % 3);
                for (int k = 0; k < length; ++k) {
                    const std::string& piece = pieces[next() % std::size(pieces)];
                    needle += piece == "\n" ? "\r" : piece;
                }
            }
            // Plain, EXACT, and MAGIC with "." after the needle.
            const bool exact = trial / 2 == 1;
            const bool magic = trial / 2 == 2;
            constexpr int32_t ANY = -2;
            std::vector<int32_t> wanted = decode_needle(needle);
            if (magic)
                wanted.push_back(ANY);
            // Forward, the last line's end matches a line break too, as it
            // does in a code-page buffer; point then ends past it.
            std::vector<Place> ahead = places;
            const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            const size_t last_newline = text.rfind('\n');
            const int last_length = static_cast<int>(
                last_newline == std::string::npos ? text.size() : text.size() - last_newline - 1);
            ahead.push_back({13, {lines, last_length}, {-1, 0}});
            auto matches_at = [&](const std::vector<Place>& in, size_t i) {
                if (i + wanted.size() > in.size())
                    return false;
                for (size_t j = 0; j < wanted.size(); ++j) {
                    const int32_t a = in[i + j].code;
                    const int32_t b = wanted[j];
                    if (b == ANY ? a == 13 : a != b && (exact || fold_code(a) != fold_code(b)))
                        return false;
                }
                return true;
            };
            // Forward from the start: the first match; backward from the
            // end: the match that ends last.
            std::pair<int, int> first_end{-9, 0};
            std::pair<int, int> last_start{-9, 0};
            for (size_t i = 0; i < ahead.size() && !text.empty() && first_end.first == -9; ++i)
                if (matches_at(ahead, i))
                    first_end = ahead[i + wanted.size() - 1].end;
            for (size_t i = 0; i < places.size(); ++i)
                if (matches_at(places, i))
                    last_start = places[i].start;

            set_point(0, 0);
            set_modes(exact ? MODE_EXACT : magic ? MODE_MAGIC : 0);
            set_search_pattern((needle + (magic ? "." : "")).c_str());
            g_editor.search.pattern_encoding = Encoding::Utf8;
            const std::string what = "text " + testing::PrintToString(text) + " needle " +
                                     testing::PrintToString(needle) + (exact ? " exact" : magic ? " magic" : "");
            const Status forward = hunt_forward(FALSE, 1);
            ASSERT_EQ(forward == TRUE, first_end.first != -9) << what;
            if (forward == TRUE) {
                ASSERT_EQ(point(), first_end) << what;
                ++found;
            }
            set_point(lines, last_length);
            const Status backward = hunt_backward(FALSE, 1);
            ASSERT_EQ(backward == TRUE, last_start.first != -9) << what << " backward";
            if (backward == TRUE) {
                ASSERT_EQ(point(), last_start) << what << " backward";
            }
        }
    }
    EXPECT_GT(found, 300);
}

} // namespace
} // namespace search_test
