// A UTF-8 buffer is edited by character: motion, deletion, transposition,
// words, case, columns and filling take whole UTF-8 sequences, and an
// invalid byte is a character of its own.
#include <gtest/gtest.h>

#include <string>

#include "command/command_loop.h"
#include "edit/edit.h"
#include "editor_state.h"
#include "macro/command_line.h"
#include "macro/env_vars.h"
#include "support/editor_fixture.h"
#include "screen/virtual_screen.h"
#include "text/buffer.h"
#include "text/characters.h"
#include "text/window.h"

namespace {

class Utf8Editing : public EditorTest {
protected:
    void load_utf8(std::string_view text)
    {
        current_buffer()->encoding = Encoding::Utf8;
        load_buffer(text);
    }
    void go(int32_t line, int32_t offset)
    {
        Window* w = current_window();
        Line* l = current_buffer()->header_line->next;
        while (line-- > 0)
            l = l->next;
        w->point_line = l;
        w->point_offset = offset;
    }
};

// Ethiopic (three bytes each), Latin, East Asian wide (three bytes, two
// cells) and Ethiopic punctuation: byte offsets
//   ሰ0 ላ3 ም6 ' '9 a10 b11 c12 ' '13 世14 界17 ' '20 ።21 ሀ24, end 27.
const char* const kLine = "ሰላም abc 世界 ።ሀ";

struct EditCase {
    const char* what;
    int32_t start;         // byte offset of point on the line
    const char* keys;
    const char* text;      // the line afterwards
    int32_t point;         // byte offset afterwards
};

const EditCase kEditCases[] = {
    {"forward over one syllable", 0, "^F", kLine, 3},
    {"forward over two", 0, "^F^F", kLine, 6},
    {"forward over a wide character", 14, "^F", kLine, 17},
    {"backward over a syllable", 9, "^B", kLine, 6},
    {"backward over punctuation", 24, "^B", kLine, 21},
    {"delete next syllable", 3, "^D", "ሰም abc 世界 ።ሀ", 3},
    {"delete next wide character", 14, "^D", "ሰላም abc 界 ።ሀ", 14},
    {"delete previous syllable", 6, "^H", "ሰም abc 世界 ።ሀ", 3},
    {"delete two previous with a count", 9, "^U2^H", "ሰ abc 世界 ።ሀ", 3},
    {"transpose two syllables", 3, "^T", "ላሰም abc 世界 ።ሀ", 3},
    {"transpose a syllable and a space", 9, "^T", "ሰላ ምabc 世界 ።ሀ", 7},
    {"transpose at the line's end", 27, "^T", "ሰላም abc 世界 ሀ።", 27},
    {"next word from an Ethiopic word", 0, "M-F", kLine, 10},
    {"next word passes the wide word and the full stop", 14, "M-F", kLine, 24},
    {"previous word stops at the letter after the full stop", 27, "M-B", kLine, 24},
    {"previous word over the wide word", 21, "M-B", kLine, 14},
    {"delete next word takes the syllables and the blank", 0, "M-D", "abc 世界 ።ሀ", 0},
    {"delete previous word takes the whole syllables", 9, "M-^H", " abc 世界 ።ሀ", 0},
    {"upper case changes Latin letters", 10, "M-U", "ሰላም ABC 世界 ።ሀ", 13},
    {"upper case leaves Ethiopic letters", 0, "M-U", kLine, 9},
    {"capitalize leaves Ethiopic letters", 0, "M-C", kLine, 9},
};

class Utf8EditCases : public Utf8Editing, public testing::WithParamInterface<EditCase> {};

TEST_P(Utf8EditCases, ChangeWholeCharacters)
{
    const EditCase& c = GetParam();
    load_utf8(kLine);
    go(0, c.start);
    type(c.keys);
    EXPECT_EQ(buffer_text(), c.text) << c.what;
    EXPECT_EQ(point(), (Pos{0, c.point})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8EditCases, testing::ValuesIn(kEditCases));

TEST_F(Utf8Editing, ColumnsCountTerminalCells)
{
    load_utf8(kLine);
    struct { int32_t offset; int column; } cases[] = {
        {3, 1}, {9, 3}, {14, 8}, {17, 10}, {20, 12}, {24, 14}, {27, 15},
    };
    for (const auto& c : cases) {
        go(0, c.offset);
        EXPECT_EQ(point_column(false), c.column) << c.offset;
    }
    go(0, 0);
    EXPECT_EQ(move_to_column(10), TRUE);
    EXPECT_EQ(current_window()->point_offset, 17);
}

// The columns the editing commands count are the cells the screen draws:
// each invalid byte one escape cell, a C1 control two.
TEST_F(Utf8Editing, ColumnsAgreeWithTheScreen)
{
    const std::string line = "a\xFF\xC2\x85ሰ世\t\x01b";
    load_utf8(line);
    const Line* l = current_buffer()->header_line->next;
    for (int32_t offset = 0; offset <= static_cast<int32_t>(line.size());
         offset = offset < static_cast<int32_t>(line.size())
                      ? offset + character_length(l, offset, Encoding::Utf8) : offset + 1) {
        go(0, offset);
        EXPECT_EQ(point_column(false), line_display_column(l, offset, Encoding::Utf8)) << offset;
    }
}

TEST_F(Utf8Editing, LineMotionKeepsTheGoalColumnInCells)
{
    load_utf8("世界abc\nabcdefgh\nሰላም\n");
    go(1, 4);
    type("^P");
    EXPECT_EQ(point(), (Pos{0, 6}));   // column 4 is the a after two wide characters
    type("^N");
    EXPECT_EQ(point(), (Pos{1, 4}));
    type("^N");
    EXPECT_EQ(point(), (Pos{2, 9}));   // the line is three cells: its end
}

TEST_F(Utf8Editing, CombiningMarkStaysWithItsLetter)
{
    // U+135F (a combining mark) after ሰ takes no cell.
    load_utf8("ሰ\xE1\x8D\x9Fላ\nabc\n");
    go(0, 6);
    EXPECT_EQ(point_column(false), 1);
    go(1, 1);
    type("^P");
    EXPECT_EQ(point(), (Pos{0, 6}));   // column 1 is ላ, not the mark
}

TEST_F(Utf8Editing, InvalidBytesAreCharactersKeptAsTheyAre)
{
    load_utf8("a\xFF\xE1\x88ለb");
    type("^F^F");
    EXPECT_EQ(point(), (Pos{0, 2}));   // the stray 0xFF was one character
    type("^F");
    EXPECT_EQ(point(), (Pos{0, 3}));   // so is each byte of a cut sequence
    type("^F");
    EXPECT_EQ(point(), (Pos{0, 4}));
    type("^F");
    EXPECT_EQ(point(), (Pos{0, 7}));
    go(0, 1);
    type("^D");
    EXPECT_EQ(buffer_text(), "a\xE1\x88ለb");
}

TEST_F(Utf8Editing, FillParagraphCountsCells)
{
    // Each word is nine bytes but three cells: two fit in a fill column of 8.
    load_utf8("ሰላም ሰላም ሰላም ሰላም\n");
    set_fill_column_value(8);
    type("M-Q");
    EXPECT_EQ(buffer_text(), "ሰላም ሰላም\nሰላም ሰላም\n");
}

TEST_F(Utf8Editing, CountWordsCountsCharactersAndEthiopicPunctuation)
{
    load_utf8(std::string(kLine) + "\n");
    type("M-.M->");
    type("M-^C");
    // Four words (the full stop separates ሀ from 世界); 13 characters and
    // two line ends (the loaded text ends in one, the buffer in another).
    EXPECT_NE(host.screen_text().find("ቃላት 4፣ ፊደላት 15፣ "), std::string::npos) << host.screen_text();
}

TEST_F(Utf8Editing, OverwriteReplacesAWholeCharacter)
{
    load_utf8("ሰላም");
    current_buffer()->modes |= MODE_OVER;
    type("12");
    EXPECT_EQ(buffer_text(), "12ም");
}

TEST_F(Utf8Editing, CaseOfLettersOutsideAscii)
{
    load_utf8("äö ǆ ሰላም");
    type("M-U");
    EXPECT_EQ(buffer_text(), "ÄÖ ǆ ሰላም");
    type("M-U");
    EXPECT_EQ(buffer_text(), "ÄÖ Ǆ ሰላም");
    type("M-U");
    EXPECT_EQ(buffer_text(), "ÄÖ Ǆ ሰላም");   // Ethiopic letters have no case
    type("M-<M-L");
    EXPECT_EQ(buffer_text(), "äö Ǆ ሰላም");
}

} // namespace

namespace {

class Utf8Curchar : public Utf8Editing {};

// $curchar reads and replaces the whole character under point.
TEST_F(Utf8Curchar, IsTheCodePointUnderPoint)
{
    load_utf8("aሰb");
    go(0, 1);
    EXPECT_STREQ(read_environment_variable("curchar"), "4656");   // U+1230
    ASSERT_EQ(execute_command_text("set $curchar 4768"), TRUE);    // U+12A0 አ
    EXPECT_EQ(buffer_text(), "aአb");
    EXPECT_EQ(point(), (Pos{0, 1}));
}

} // namespace

namespace {

class Utf8RegionCase : public Utf8Editing {};

// Byte by byte through the code-page case tables a continuation byte (0x81,
// the table's ü) would be changed and the character broken.
TEST_F(Utf8RegionCase, ChangesLettersWithCaseAndNoOtherByte)
{
    load_utf8("ሁäb ü");   // ሁ is E1 88 81
    type("M-.^E");
    type("^X^U");
    EXPECT_EQ(buffer_text(), "ሁÄB Ü");
    type("M-<M-.^E^X^L");
    EXPECT_EQ(buffer_text(), "ሁäb ü");
}

} // namespace
