/*
 * Checks how commands move point: by character, line, page, paragraph, line number, column and
 * mark. Positions are compared as line index and offset, with line -1 for the buffer's end, which
 * lies past the last line. Vertical motion aims at a goal column carried between calls by the
 * command flags, so the order of the run calls matters. Moving point with go leaves those flags as
 * they were.
 */
#include <gtest/gtest.h>

#include "edit/edit.h"
#include "edit_fixture.h"

namespace edit_test {
namespace {

using MotionTest = EditTest;

TEST_F(MotionTest, CharacterMotionCrossesLineEndsAndStopsAtTheEdges)
{
    load({"abcdefg", "hij"});
    go(1, 2);
    EXPECT_EQ(run(backward_character, TRUE, 5), TRUE);
    EXPECT_EQ(point(), Point(0, 5));
    EXPECT_EQ(run(forward_character, TRUE, -2), TRUE);   // negative reverses
    EXPECT_EQ(point(), Point(0, 3));
    go(1, 3);
    EXPECT_EQ(run(forward_character), TRUE);
    EXPECT_EQ(point(), Point(-1, 0));
    EXPECT_EQ(run(forward_character), FALSE);
    go(0, 0);
    EXPECT_EQ(run(backward_character), FALSE);
    EXPECT_EQ(point(), Point(0, 0));
}

TEST_F(MotionTest, GoalColumnIsKeptAcrossShortLinesUntilAnotherCommand)
{
    load({"0123456789abcdef", "abc", "0123456789abcdef", "0123456789abcdef"});
    go(0, 10);
    ASSERT_EQ(run(next_line), TRUE);
    // The goal stays 10 although "abc" holds point at offset 3, so the next move lands on 10
    // again. After the backward step point is at offset 2, which becomes the new goal.
    EXPECT_EQ(point(), Point(1, 3));
    ASSERT_EQ(run(next_line), TRUE);
    EXPECT_EQ(point(), Point(2, 10));
    ASSERT_EQ(run(previous_line), TRUE);
    ASSERT_EQ(run(backward_character), TRUE);   // any other command resets the goal
    ASSERT_EQ(run(next_line), TRUE);
    EXPECT_EQ(point(), Point(2, 2));
}

TEST_F(MotionTest, DisplayColumnsOfTabsControlsAndSyllables)
{
    load({"\tx", "\x01x", "\x8E\x8Fx", "0123456789"});
    struct Case {
        int line;
        int32_t offset;
        int column;
    };
    // A tab at the line start spans eight columns, control code 1 takes two, and the bytes 0x8E
    // 0x8F together take two. The target line has only one-column digits, so there the offset
    // equals the column.
    for (Case c : {Case{0, 1, 8}, Case{1, 1, 2}, Case{2, 2, 2}}) {
        go(c.line, c.offset);
        EXPECT_EQ(point_column(false), c.column) << c.line;
        // Without this, the goal from the previous round's next_line would still be in force,
        // since go does not clear it.
        set_last_command_flags(0);
        ASSERT_EQ(run(next_line, TRUE, 3 - c.line), TRUE);
        EXPECT_EQ(point(), Point(3, c.column)) << c.line;
    }
}

TEST_F(MotionTest, NextLineAtTheEndFailsAndPreviousLineAtTheTopFails)
{
    load({"a", "b"});
    EXPECT_EQ(run(previous_line), FALSE);
    go(1, 0);
    // Running out of lines still counts as success if point moved at all; the next call, already
    // at the end, fails.
    EXPECT_EQ(run(next_line, TRUE, 5), TRUE);
    EXPECT_EQ(point(), Point(-1, 0));
    EXPECT_EQ(run(next_line), FALSE);
}

struct PageCase {
    int rows;
    int flag;
    int count;
    int lines_moved;
};
class PageTest : public EditTest, public testing::WithParamInterface<PageCase> {};

TEST_P(PageTest, NextPageMovesTopAndPointByTheScreenful)
{
    Lines text(100, "x");
    load(text);
    current_window()->rows = GetParam().rows;
    ASSERT_EQ(run(next_page, GetParam().flag, GetParam().count), TRUE);
    EXPECT_EQ(point(), Point(GetParam().lines_moved, 0));
    EXPECT_EQ(current_window()->top_line, nth(GetParam().lines_moved));
    EXPECT_TRUE(current_window()->flags & WFHARD);
    ASSERT_EQ(run(previous_page, GetParam().flag, GetParam().count), TRUE);
    EXPECT_EQ(point(), Point(0, 0));
}

// Without an argument a page is the window height less two lines, but at least one: 23 gives 21,
// while 2 and 1 both give 1. With an argument there is no overlap: 2 * 23 = 46. The 100 lines of
// text keep these moves clear of the end.
INSTANTIATE_TEST_SUITE_P(Pages, PageTest,
                         testing::Values(PageCase{23, FALSE, 1, 21}, PageCase{2, FALSE, 1, 1},
                                         PageCase{1, FALSE, 1, 1}, PageCase{23, TRUE, 2, 46}));

TEST_F(MotionTest, FileMotionAndGotoLine)
{
    load({"one", "two", "three"});
    ASSERT_EQ(run(end_of_file), TRUE);
    EXPECT_EQ(point(), Point(-1, 0));
    ASSERT_EQ(run(beginning_of_file), TRUE);
    EXPECT_EQ(point(), Point(0, 0));
    EXPECT_EQ(run(goto_line, TRUE, 0), FALSE);
    EXPECT_EQ(run(goto_line, TRUE, 3), TRUE);
    EXPECT_EQ(point(), Point(2, 0));
    EXPECT_EQ(point_line_number(), 3);
    EXPECT_EQ(run(goto_line, TRUE, 1), TRUE);
    EXPECT_EQ(point(), Point(0, 0));
    EXPECT_EQ(run(goto_line, TRUE, 40), TRUE);
    EXPECT_EQ(point(), Point(-1, 0));
    EXPECT_EQ(point_line_number(), 4);
}

TEST_F(MotionTest, MoveToColumnStopsAtTheColumnOrTheLineEnd)
{
    load({"a\tbc"});
    EXPECT_EQ(move_to_column(8), TRUE);
    EXPECT_EQ(point(), Point(0, 2));
    EXPECT_EQ(move_to_column(5), TRUE);   // inside the tab: the offset after it
    EXPECT_EQ(point(), Point(0, 2));
    // The text ends at column 10, so the call fails, but point has still moved to the line's end.
    EXPECT_EQ(move_to_column(20), FALSE);
    EXPECT_EQ(point(), Point(0, 4));
}

TEST_F(MotionTest, MarksAreChosenByCountModuloTen)
{
    load({"abc", "def"});
    go(1, 2);
    // 13 modulo 10 selects mark 3, and the sign is dropped for -3. Without an argument mark 0 is
    // used, whatever count run passes, so the last exchange finds no mark.
    ASSERT_EQ(run(set_mark, TRUE, 13), TRUE);
    EXPECT_EQ(current_window()->mark_lines[3], nth(1));
    EXPECT_EQ(current_window()->mark_offsets[3], 2);
    EXPECT_NE(message().find('3'), std::string::npos);
    go(0, 1);
    ASSERT_EQ(run(exchange_point_and_mark, TRUE, -3), TRUE);   // -3 is mark 3
    EXPECT_EQ(point(), Point(1, 2));
    EXPECT_EQ(current_window()->mark_lines[3], nth(0));
    ASSERT_EQ(run(goto_mark, TRUE, 3), TRUE);
    EXPECT_EQ(point(), Point(0, 1));
    ASSERT_EQ(run(remove_mark, TRUE, 3), TRUE);
    EXPECT_EQ(run(goto_mark, TRUE, 3), FALSE);
    EXPECT_EQ(run(exchange_point_and_mark), FALSE);   // mark 0 never set
}

TEST_F(MotionTest, ParagraphMotion)
{
    load({"one two", "three", "", "\tfour", "five", "six"});
    go(1, 2);
    // Forward motion stops at the end of the paragraph's last line. Backward motion stops at its
    // first non-blank character, hence offset 1 after the tab.
    ASSERT_EQ(run(next_paragraph), TRUE);
    EXPECT_EQ(point(), Point(1, 5));
    go(5, 1);
    ASSERT_EQ(run(previous_paragraph), TRUE);   // the tab line starts the paragraph
    EXPECT_EQ(point(), Point(3, 1));
    ASSERT_EQ(run(next_paragraph), TRUE);
    EXPECT_EQ(point(), Point(5, 3));
}

}  // namespace
}  // namespace edit_test
