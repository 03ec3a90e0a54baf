#include "platform/cell_grid.h"

#include <gtest/gtest.h>

#include "support/host_fake.h"

namespace {

// Cells written and read as the PC's attribute << 8 | character words.
ScreenCell pc(uint16_t word) { return ScreenCell{static_cast<char32_t>(word & 0xFF), {}, static_cast<uint8_t>(word >> 8)}; }
uint16_t word(const ScreenCell& c) { return static_cast<uint16_t>(c.attribute << 8 | (c.ch & 0xFF)); }

// The faults the two hosts' separate grids had: a cursor set off the screen
// made the next teletype write outside the cells, and a write to the
// segment the adapter does not show landed on the screen.
TEST(CellGrid, CursorSetOffTheScreenStaysOnIt)
{
    CellGrid grid(3, 4);
    struct Case {
        int row, column, want_row, want_column;
    };
    for (Case c : {Case{5, 9, 2, 3}, Case{-1, -4, 0, 0}, Case{1, 2, 1, 2}}) {
        grid.set_cursor(c.row, c.column);
        EXPECT_EQ(grid.cursor_row(), c.want_row) << c.row;
        EXPECT_EQ(grid.cursor_column(), c.want_column) << c.column;
    }
    grid.set_cursor(9, 9);
    grid.teletype('x', 0x07);
    EXPECT_EQ(word(grid.cell(2, 3)), 0x0778);
    EXPECT_EQ(grid.cursor_row(), 2);  // the last row does not scroll by itself
    EXPECT_EQ(grid.cursor_column(), 0);
}

TEST(CellGrid, WritesToTheHiddenSegmentAreNotSeen)
{
    CellGrid grid(2, 2);
    const ScreenCell cells[] = {pc(0x1741), pc(0x1742), pc(0x1743)};
    EXPECT_FALSE(grid.write(MONO_SEGMENT, 0, 0, cells, 2));
    EXPECT_EQ(word(grid.cell(0, 0)), word(CellGrid::BLANK));
    EXPECT_TRUE(grid.write(COLOUR_SEGMENT, 1, 1, cells, 3));  // the rest falls off
    EXPECT_EQ(word(grid.cell(1, 1)), 0x1741);
    grid.set_segment(MONO_SEGMENT);
    EXPECT_TRUE(grid.write(MONO_SEGMENT, 0, 0, cells, 1));
    EXPECT_EQ(word(grid.cell(0, 0)), 0x1741);
}

TEST(CellGrid, ScrollMovesTheWindowUpAndBlanksTheBottom)
{
    CellGrid grid(3, 2);
    const ScreenCell a[] = {pc('a'), pc('b')};
    const ScreenCell c[] = {pc('c'), pc('d')};
    grid.write(COLOUR_SEGMENT, 1, 0, a, 2);
    grid.write(COLOUR_SEGMENT, 2, 0, c, 2);
    grid.scroll_up(1, 0, 1, 9, 9, 0x1E);  // clipped to the screen
    EXPECT_EQ(word(grid.cell(0, 1)), 'b');
    EXPECT_EQ(word(grid.cell(1, 1)), 'd');
    EXPECT_EQ(word(grid.cell(2, 1)), 0x1E20);
    EXPECT_EQ(word(grid.cell(1, 0)), 'a');  // outside the window
    grid.scroll_up(0, 0, 0, 2, 1, 0x07);
    EXPECT_EQ(word(grid.cell(1, 0)), 0x0720);
}

// Wide characters stay whole and marks join the character before them, so
// the terminal's columns and the grid's never part.
TEST(CellGrid, WideCharactersStayWholeAndMarksJoin)
{
    CellGrid grid(1, 5);
    grid.set_cursor(0, 0);
    grid.teletype(U'\u4E2D', 0x07);
    EXPECT_EQ(grid.cursor_column(), 2);
    EXPECT_EQ(grid.cell(0, 1).ch, WIDE_TAIL);
    grid.teletype(U'\u1230', 0x07);
    grid.teletype(U'\u135F', 0x07);
    EXPECT_EQ(grid.cursor_column(), 3);
    EXPECT_EQ(grid.cell(0, 2).marks[0], U'\u135F');
    EXPECT_EQ(grid.row_utf8(0), "\u4E2D\u1230\u135F");
    // A cell written over the right half blanks the left one.
    const ScreenCell x = pc(0x0778);
    grid.write(COLOUR_SEGMENT, 0, 1, &x, 1);
    EXPECT_EQ(grid.cell(0, 0).ch, U' ');
    // No room for the right half at the last column: a blank.
    grid.set_cursor(0, 4);
    grid.teletype(U'\u4E2D', 0x07);
    EXPECT_EQ(grid.cell(0, 4).ch, U' ');
}

// The fake host shows the grid the terminal host draws from.
TEST(CellGrid, FakeHostClampsTheCursorAsTheTerminalDoes)
{
    HostFake host(25, 80);
    host.set_cursor(30, 90);
    EXPECT_EQ(host.cursor().row, 24);
    EXPECT_EQ(host.cursor().column, 79);
}

} // namespace
