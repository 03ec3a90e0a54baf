/*
 * Covers the commands that change text around point: transposing, tabs and trimming, line breaks,
 * blank-line removal and killing, plus the position report and the fill column. Commands are
 * called through run with a flag saying whether an argument was given and a count; many behave
 * differently with and without one. run also hands the flags of one command to the next, which is
 * how successive kills join into one entry. The fixture's go and mark_at are not commands, so they
 * can move point or mark without breaking such a chain.
 */
#include <gtest/gtest.h>

#include "edit/edit.h"
#include "edit_fixture.h"

namespace edit_test {
namespace {

using CharEditTest = EditTest;

TEST_F(CharEditTest, TransposeCharacters)
{
    load({"ab", "x", ""});
    // At the line end the two characters before point are swapped and point stays put. The
    // refusals that follow are a line start, the end of a one-character line and an empty line.
    go(0, 2);
    EXPECT_EQ(run(transpose_characters), TRUE);
    EXPECT_EQ(lines()[0], "ba");
    EXPECT_EQ(point(), Point(0, 2));
    go(0, 0);
    EXPECT_EQ(run(transpose_characters), FALSE);
    go(1, 1);
    EXPECT_EQ(run(transpose_characters), FALSE);
    go(2, 0);
    EXPECT_EQ(run(transpose_characters), FALSE);
}

TEST_F(CharEditTest, HandleTabWithSoftTabs)
{
    load({"abcdef"});
    go(0, 6);
    // An argument sets the soft tab size and inserts nothing. Without one, point at column 6 is
    // filled to the next multiple of 4, column 8, with two spaces. Size 0 goes back to real tab
    // characters.
    ASSERT_EQ(run(handle_tab, TRUE, 4), TRUE);
    EXPECT_EQ(soft_tab_size(), 4);
    EXPECT_EQ(lines()[0], "abcdef");
    ASSERT_EQ(run(handle_tab), TRUE);
    EXPECT_EQ(lines()[0], "abcdef  ");
    ASSERT_EQ(run(handle_tab, TRUE, 0), TRUE);
    ASSERT_EQ(run(handle_tab), TRUE);
    EXPECT_EQ(lines()[0], "abcdef  \t");
    EXPECT_EQ(run(handle_tab, TRUE, -1), FALSE);
}

struct TabCase {
    const char* name;
    CommandFunction command;
    const char* before;
    int32_t offset;
    const char* after;
};
class TabConversionTest : public EditTest, public testing::WithParamInterface<TabCase> {};

TEST_P(TabConversionTest, OneLine)
{
    const TabCase& c = GetParam();
    // The second line shows that a count of 1 stops after point's own line.
    load({c.before, "next"});
    go(0, c.offset);
    ASSERT_EQ(run(c.command, TRUE, 1), TRUE);
    EXPECT_EQ(lines()[0], c.after);
    EXPECT_EQ(lines()[1], "next");
    // A line-motion flag left set would make a following next-line keep an old goal column instead
    // of taking point's.
    EXPECT_FALSE(this_command_flags() & COMMAND_LINE_MOTION);
}

// With tab stops at every eighth column, the tab in "a\tb" spans columns 1 to 7 and becomes seven
// spaces. The reverse needs text after the blanks and more than one space: "a" plus seven trailing
// spaces stays, and so does the single space at column 7 of "abcdefg x". In "\t  \tx" the two
// spaces and second tab together reach column 16, so one tab replaces them. Trimming stops at
// point: from offset 4, two of the four blanks survive.
INSTANTIATE_TEST_SUITE_P(
    Lines, TabConversionTest,
    testing::Values(TabCase{"DetabTab", detab_line, "a\tb", 0, "a       b"},
                    TabCase{"EntabEightSpaces", entab_line, "        x", 0, "\tx"},
                    TabCase{"EntabAfterLetter", entab_line, "a       x", 0, "a\tx"},
                    TabCase{"EntabTrailingSpaces", entab_line, "a       ", 0, "a       "},
                    TabCase{"EntabSingleSpace", entab_line, "abcdefg x", 0, "abcdefg x"},
                    TabCase{"EntabRespacesTabs", entab_line, "\t  \tx", 0, "\t\tx"},
                    TabCase{"TrimAll", trim_line, "ab \t ", 0, "ab"},
                    TabCase{"TrimAfterPoint", trim_line, "ab    ", 4, "ab  "}),
    [](const testing::TestParamInfo<TabCase>& i) { return i.param.name; });

TEST_F(CharEditTest, DetabRegionWithoutMarkConvertsNothingButMovesToTheLineStart)
{
    load({"a\tb"});
    go(0, 2);
    // Without an argument the command works on the region. load cleared BUFFER_CHANGED, so the
    // flag seen below was set by this call even though the text is the same.
    EXPECT_EQ(run(detab_line), TRUE);
    EXPECT_EQ(lines()[0], "a\tb");
    EXPECT_EQ(point(), Point(0, 0));
    EXPECT_TRUE(main_->flags & BUFFER_CHANGED);
}

TEST_F(CharEditTest, EntabRegionCoversEveryLineItTouches)
{
    load({"        a", "        b", "        c"});
    go(0, 3);
    mark_at(1, 2);
    ASSERT_EQ(run(entab_line), TRUE);
    EXPECT_EQ(lines(), (Lines{"\ta", "\tb", "        c"}));
}

TEST_F(CharEditTest, OpenLineNewlineAndIndent)
{
    load({"\t   abc"});
    go(0, 7);
    ASSERT_EQ(run(newline_and_indent), TRUE);
    EXPECT_EQ(lines(), (Lines{"\t   abc", "\t   "}));
    go(0, 4);
    // Unlike newline, open_line leaves point before the breaks it inserts. The last line is the
    // indentation made by the step above.
    ASSERT_EQ(run(open_line, TRUE, 2), TRUE);
    EXPECT_EQ(lines(), (Lines{"\t   ", "", "abc", "\t   "}));
    EXPECT_EQ(point(), Point(0, 4));
    EXPECT_EQ(run(open_line, TRUE, -1), FALSE);
    EXPECT_EQ(run(newline, TRUE, -1), FALSE);
}

TEST_F(CharEditTest, NewlineWrapsPastTheFillColumnInWrapMode)
{
    load({"aaa bbb ccc"});
    main_->modes |= MODE_WRAP;
    // The text is 11 columns wide, so it breaks at the last space before column 8, and that space
    // is dropped. The newline itself then adds the empty line.
    set_fill_column_value(8);
    go(0, 11);
    ASSERT_EQ(run(newline), TRUE);
    EXPECT_EQ(lines(), (Lines{"aaa bbb", "ccc", ""}));
}

TEST_F(CharEditTest, DeleteBlankLines)
{
    load({"top", "", "", "", "bottom"});
    go(0, 1);
    ASSERT_EQ(run(delete_blank_lines), TRUE);
    EXPECT_EQ(lines(), (Lines{"top", "bottom"}));
}

TEST_F(CharEditTest, DeleteBlankLinesAtTheTopKeepsTheFirst)
{
    load({"", "", "", "x"});
    // This run of blank lines reaches the top of the buffer with no text line above it, so one of
    // the three stays. Starting from a text line, as in the test before, removes the whole run.
    go(2, 0);
    ASSERT_EQ(run(delete_blank_lines), TRUE);
    EXPECT_EQ(lines(), (Lines{"", "x"}));
}

TEST_F(CharEditTest, DeletionWithAnArgumentKillsAndConsecutiveKillsAppend)
{
    load({"abcdef"});
    go(0, 1);
    // A deletion without an argument is not saved for yanking, so the 'b' is lost to the kill
    // buffer. With an argument the text is saved: "cd" first, then "ef" joins behind it even
    // though it was deleted backwards.
    ASSERT_EQ(run(delete_next_character), TRUE);
    EXPECT_EQ(kill_text(), "");
    ASSERT_EQ(run(delete_next_character, TRUE, 2), TRUE);
    EXPECT_EQ(kill_text(), "cd");
    go(0, 3);
    ASSERT_EQ(run(delete_previous_character, TRUE, 2), TRUE);
    EXPECT_EQ(lines()[0], "a");
    EXPECT_EQ(kill_text(), "cdef");
    ASSERT_EQ(run(end_of_line), TRUE);   // another command in between
    ASSERT_EQ(run(delete_previous_character, TRUE, 1), TRUE);
    EXPECT_EQ(kill_text(), "a");
}

struct KillCase {
    const char* name;
    int flag;
    int count;
    int32_t offset;
    Status result;
    Lines after;
    const char* killed;
};
class KillLineTest : public EditTest, public testing::WithParamInterface<KillCase> {};

TEST_P(KillLineTest, FourArgumentForms)
{
    const KillCase& c = GetParam();
    load({"one", "two", "three"});
    go(1, c.offset);
    EXPECT_EQ(run(kill_to_end_of_line, c.flag, c.count), c.result);
    EXPECT_EQ(lines(), c.after);
    EXPECT_EQ(kill_text(), c.killed);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KillLineTest,
    testing::Values(KillCase{"RestOfLine", FALSE, 1, 1, TRUE, {"one", "t", "three"}, "wo"},
                    KillCase{"LineEndOnly", FALSE, 1, 3, TRUE, {"one", "twothree"}, "\r"},
                    KillCase{"ToPoint", TRUE, 0, 2, TRUE, {"one", "o", "three"}, "tw"},
                    KillCase{"TwoLines", TRUE, 2, 1, TRUE, {"one", "t"}, "wo\rthree\r"},
                    KillCase{"PastTheEnd", TRUE, 3, 1, FALSE, {"one", "two", "three"}, ""},
                    KillCase{"Negative", TRUE, -1, 1, FALSE, {"one", "two", "three"}, ""}),
    [](const testing::TestParamInfo<KillCase>& i) { return i.param.name; });

TEST_F(CharEditTest, ConsecutiveLineKillsGoToOneEntry)
{
    load({"one", "two"});
    ASSERT_EQ(run(kill_to_end_of_line), TRUE);
    // The first kill emptied the line, so this one takes its line break and appends it. The
    // forward motion below ends the chain, and "wo" starts a new entry.
    ASSERT_EQ(run(kill_to_end_of_line), TRUE);
    EXPECT_EQ(kill_text(), "one\r");
    ASSERT_EQ(run(forward_character), TRUE);
    ASSERT_EQ(run(kill_to_end_of_line), TRUE);
    EXPECT_EQ(kill_text(), "wo");
}

TEST_F(CharEditTest, ViewModeRefusesChanges)
{
    load({"a\tb", ""});
    main_->modes |= MODE_VIEW;
    go(0, 1);
    for (CommandFunction f : {transpose_characters, detab_line, entab_line, trim_line, open_line,
                              newline, newline_and_indent, delete_blank_lines,
                              delete_next_character, delete_previous_character,
                              kill_to_end_of_line})
        EXPECT_EQ(run(f, TRUE, 1), FALSE);
    EXPECT_EQ(lines(), (Lines{"a\tb", ""}));
}

TEST_F(CharEditTest, BufferPositionReport)
{
    // Line breaks count as characters: 3 for the first line and 4 for the second make 7. Before
    // point lie 3 + 1 = 4, and 400 / 7 rounds down to 57.
    load({"ab", "cde"});
    go(1, 1);
    ASSERT_EQ(run(buffer_position), TRUE);
    EXPECT_NE(message().find("0x64"), std::string::npos);   // 'd' in lower-case hex
    EXPECT_NE(message().find("(57%)"), std::string::npos);  // 4 of 7 characters before
}

TEST_F(CharEditTest, BufferPositionOfAnEmptyBufferReportsRatioZeroAndLineEnd)
{
    ASSERT_EQ(run(buffer_position), TRUE);
    EXPECT_NE(message().find("(0%)"), std::string::npos);
    EXPECT_NE(message().find("0xd"), std::string::npos);
}

TEST_F(CharEditTest, SetFillColumnWithoutArgumentIsOne)
{
    // run's default count of 1 is taken as the column itself, replacing the 72 set by the fixture.
    ASSERT_EQ(run(set_fill_column), TRUE);
    EXPECT_EQ(fill_column(), 1);
    ASSERT_EQ(run(set_fill_column, TRUE, 30), TRUE);
    EXPECT_EQ(fill_column(), 30);
}

}  // namespace
}  // namespace edit_test
