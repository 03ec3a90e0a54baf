// Searching a UTF-8 buffer: whole characters, Unicode case folding, stray
// bytes as characters of their own, in the plain and the compiled scanner.
#include <gtest/gtest.h>

#include <string>

#include "command/commands.h"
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
