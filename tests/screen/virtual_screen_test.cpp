/*
 * Draws lines of text into the virtual screen's rows and compares the cells with expected text,
 * colours, escape flags and underlines. Tests take one of two paths: some build a window, redraw
 * it and read its rows, while the others hand one line straight to virtual_draw_line and read row
 * 0. The tables of cases feed the second path, with code-page or UTF-8 text and an optional first
 * column. The display font map outlives a single drawing, so the test that changes it puts the old
 * one back.
 */
#include "screen_fixture.h"

#include "platform/font_map.h"

#include <algorithm>

namespace {

using VirtualScreenTest = ScreenTest;

TEST_F(VirtualScreenTest, WindowRowsShowItsLinesThenBlanks)
{
    single_window({"first line", "second", ""});
    redraw();
    EXPECT_EQ(row_trimmed(0), "first line");
    EXPECT_EQ(row_trimmed(1), "second");
    EXPECT_EQ(row_trimmed(2), "");
    // row keeps trailing blanks where row_trimmed drops them, so this checks that the full 80
    // cells are blank.
    EXPECT_EQ(row(3), std::string(80, ' '));  // past the end of the buffer
    EXPECT_EQ(row(22), std::string(80, ' '));
    EXPECT_EQ(virtual_row_at(0)->foreground, 7);
    EXPECT_EQ(virtual_row_at(0)->background, 0);
}

// The name becomes part of the gtest name, so it must be unique in its table and use only letters,
// digits and underscores.
struct CharacterCase {
    const char* name;
    std::string line;
    std::string shown;
};

// Rows drawn straight from a line, without windows.
class LineDrawing : public ScreenTest {
protected:
    // Draws into row 0 each time, so a second call in one test replaces the first. The colours 3
    // and 5 passed here are the ones ShowsAsTheRowSays expects back.
    std::string draw(const std::string& text, int32_t first_column = 0,
                     Encoding encoding = Encoding::CodePage)
    {
        Line* line = new_line(text);
        loose_lines_.push_back(line);
        virtual_draw_line(0, line, encoding, first_column, true, 3, 5);
        return row_trimmed(0);
    }
};

class CharacterDisplay : public LineDrawing, public testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterDisplay, ShowsAsTheRowSays)
{
    EXPECT_EQ(draw(GetParam().line), GetParam().shown);
    EXPECT_EQ(virtual_row_at(0)->flags & VFCHANGED, VFCHANGED);
    EXPECT_EQ(virtual_row_at(0)->foreground, 3);
    EXPECT_EQ(virtual_row_at(0)->background, 5);
}

// A tab after "abc" fills columns 3 to 7; after "abcdefgh" it is already on a stop and fills eight
// more, to column 16. 80 letters fit exactly, but an 81st turns the last cell into "$". A control
// takes two cells, so after 79 letters its caret form would need cell 80 and "$" is shown instead.
// Literals such as "\x01" "b" are split because the hex escape would otherwise take the b as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterDisplay,
    testing::Values(
        CharacterCase{"control", std::string("a\x01" "b"), "a^Ab"},
        CharacterCase{"delete", std::string("a\x7f"), "a^?"},
        CharacterCase{"carriage_return", std::string("x\ry"), "x^My"},
        CharacterCase{"code_page", std::string("\x8e\xff\x80"), std::string("\x8e\xff\x80")},
        CharacterCase{"tab_at_start", std::string("\tx"), "        x"},
        CharacterCase{"tab_mid_stop", std::string("abc\tx"), "abc     x"},
        CharacterCase{"tab_at_stop_is_eight", std::string("abcdefgh\tx"), "abcdefgh        x"},
        CharacterCase{"exactly_80", std::string(80, 'w'), std::string(80, 'w')},
        CharacterCase{"one_past_80", std::string(81, 'w'), std::string(79, 'w') + "$"},
        CharacterCase{"control_at_edge", std::string(79, 'w') + "\x01", std::string(79, 'w') + "$"}),
    [](const testing::TestParamInfo<CharacterCase>& info) { return info.param.name; });

TEST_F(VirtualScreenTest, VeryLongLineEndsInDollarAtTheEdge)
{
    std::string text(40000, 'q');
    // Column 100 lies past the edge, so the Z must not show up in the row or spill into the next
    // one.
    text[100] = 'Z';
    single_window({text, "next"});
    redraw();
    EXPECT_EQ(row(0), std::string(79, 'q') + "$");
    EXPECT_EQ(row_trimmed(1), "next");
}

struct ScrolledCase {
    const char* name;
    std::string line;
    int32_t first_column;
    std::string shown;
};

class ScrolledRow : public LineDrawing, public testing::WithParamInterface<ScrolledCase> {};

TEST_P(ScrolledRow, HidesTheColumnsLeftOfTheWindow)
{
    EXPECT_EQ(draw(GetParam().line, GetParam().first_column), GetParam().shown);
}

// In "abcde\tX" the tab covers line columns 5 to 7 and X sits at 8, so from column 3 the row reads
// d, e, three blanks, X. The long line has 103 characters; from column 30 the remaining 73 fit, so
// no "$" appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrolledRow,
    testing::Values(
        // Tab stops stay at multiples of 8 counted from the start of the line.
        ScrolledCase{"tab_stop_of_the_line", "abcde\tX", 3, "de   X"},
        ScrolledCase{"tab_cut_at_the_edge", "\tX", 5, "   X"},
        ScrolledCase{"control_split_by_the_edge", std::string("a\x01" "b"), 2, "Ab"},
        ScrolledCase{"past_the_end", "short", 40, ""},
        ScrolledCase{"long_line_scrolled", std::string(100, 'k') + "END", 30,
                     std::string(70, 'k') + "END"}),
    [](const testing::TestParamInfo<ScrolledCase>& info) { return info.param.name; });

TEST_F(VirtualScreenTest, ScrolledRowKeepsTabStopsOfTheLine)
{
    // Shown from column 3, the tab still ends at line column 8.
    Window* w = single_window({"abcde\tX"});
    w->first_column = 3;
    // Offset 7 is the end of the line, at column 9, which is among the columns shown from 3.
    w->point_offset = 7;
    redraw();
    EXPECT_EQ(row_trimmed(0), "de   X");
}

TEST_F(VirtualScreenTest, ScrolledPastAShortLineShowsBlank)
{
    Window* w = single_window({"short", std::string(120, 'L')});
    w->first_column = 40;
    // Point at column 100 lies within the shown columns 40 to 119. Those are the last 80 of the
    // 120 letters, so the second row is full and has no "$".
    put_point(w, 1, 100);
    redraw();
    EXPECT_EQ(row(0), std::string(80, ' '));
    EXPECT_EQ(row(1), std::string(80, 'L'));
}

// A start left of the row must erase from cell 0; the text drawn first makes sure the blanks come
// from the erase.
TEST_F(LineDrawing, EraseFromNegativeColumnBlanksTheWholeRow)
{
    draw("something");
    virtual_move(0, -7);
    virtual_erase_eol();
    EXPECT_EQ(row(0), std::string(80, ' '));
}

TEST_F(VirtualScreenTest, LargerTerminalGetsALargerImage)
{
    terminal().last_row = 59;
    terminal().columns = 132;
    // 133 characters are one more than the 132 columns hold, so "$" takes the cell of the b.
    single_window({std::string(131, 'a') + "bc"});
    redraw();
    EXPECT_EQ(screen_rows(), 59);
    EXPECT_EQ(row(0), std::string(131, 'a') + "$");
}

} // namespace

namespace {

struct Utf8Case {
    const char* name;
    std::string line;
    int32_t first_column;
    std::string shown;      // the row as row_trimmed gives it
    std::string escapes;    // 'e' under each escape cell, '.' elsewhere, up to the last escape
};

class Utf8Row : public LineDrawing, public testing::WithParamInterface<Utf8Case> {};

// Needed beside the row's text because U+FFFD in the text does not show whether the cell's escape
// flag is set.
std::string escape_map(int r)
{
    std::string out;
    VirtualRow* v = virtual_row_at(r);
    for (int c = 0; c < screen_columns(); ++c)
        out += v->text[c].escape ? 'e' : '.';
    // With no escape in the row, find_last_not_of gives npos and adding 1 wraps to 0, so the whole
    // string is erased and the map is empty.
    out.erase(out.find_last_not_of('.') + 1);
    return out;
}

TEST_P(Utf8Row, DrawsCharactersInTheirCells)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(draw(c.line, c.first_column, Encoding::Utf8), c.shown);
    EXPECT_EQ(escape_map(0), c.escapes);
}

const std::string kWide = "\xE4\xB8\xAD";  // U+4E2D, two cells

// Cells are counted, not bytes: ሰ is three bytes but one cell, so the tab after it fills seven.
// Scrolling to column 1 cuts a wide character in half, and its remaining cell is blank. When a
// wide character fills cells 78 and 79 and more follows, "$" takes cell 79 and cell 78 becomes
// blank rather than hold half a character. A "$" that replaces an escape must also drop the escape
// flag, hence the empty map. In shown, é is the single byte E9, as row_trimmed gives it, while the
// Ethiopic letters are UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Row,
    testing::Values(
        Utf8Case{"ethiopic_and_latin", "ሰላም selam ።፩", 0, "ሰላም selam ።፩", ""},
        Utf8Case{"latin1_is_decoded", "caf\xC3\xA9", 0, "caf\xE9", ""},
        Utf8Case{"combining_mark_joins", "ሰ\u135Fለ", 0, "ሰ\u135Fለ", ""},
        Utf8Case{"wide_takes_two", "a" + kWide + "b", 0, "a" + kWide + "b", ""},
        Utf8Case{"invalid_bytes_each_an_escape", "a\xFF\xC3" "b", 0, "a\uFFFD\uFFFD" "b", ".ee"},
        Utf8Case{"cut_sequence_at_the_end", "ab\xE1\x88", 0, "ab\uFFFD\uFFFD", "..ee"},
        Utf8Case{"c1_control_is_an_escape_a_byte", "a\xC2\x85" "b", 0, "a\uFFFD\uFFFD" "b", ".ee"},
        Utf8Case{"escape_past_the_edge", std::string(79, 'w') + "\xFF" "z", 0, std::string(79, 'w') + "$", ""},
        Utf8Case{"control_as_caret", "a\x01" "b", 0, "a^Ab", ""},
        Utf8Case{"tab_counts_cells", "ሰ\tx", 0, "ሰ       x", ""},
        Utf8Case{"scrolled_past_ethiopic", "ሰላምታ", 2, "ምታ", ""},
        Utf8Case{"scrolled_through_a_wide_one", kWide + "x", 1, " x", ""},
        Utf8Case{"wide_at_the_edge", std::string(79, 'w') + kWide, 0, std::string(79, 'w') + "$", ""},
        Utf8Case{"wide_before_the_edge_then_more", std::string(78, 'w') + kWide + "z", 0,
                 std::string(78, 'w') + " $", ""},
        Utf8Case{"ethiopic_past_the_edge", std::string(79, 'w') + "ሰላ", 0, std::string(79, 'w') + "$", ""}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

// A code-page line is drawn byte for byte through the display font map.
TEST_F(VirtualScreenTest, CodePageBytesGoThroughTheDisplayMap)
{
    const FontMap saved = display_font_map();
    set_display_font_map(ethiopic_font_map());
    Window* w = single_window({"\xF6\xCA" "m"});
    redraw();
    // Restored before the check, which still finds Ethiopic letters: the bytes were mapped while
    // drawing, not when the row is read.
    set_display_font_map(saved);
    EXPECT_EQ(row_trimmed(0), "ሰላም");
    (void)w;
}

} // namespace

namespace {

// The end column is exclusive: 4 to 7 marks cells 4, 5 and 6, the word "two". The range from 78 to
// 200 marks only cells 78 and 79, which are blank, so underlining does not depend on text being
// there.
TEST_F(LineDrawing, UnderlineMarksOnlyTheAskedCellsWithinTheRow)
{
    draw("one two three");
    virtual_underline(0, 4, 7);
    virtual_underline(0, 78, 200);  // past the edge: cut at it
    const VirtualCell* cells = virtual_row_at(0)->text;
    for (int c = 0; c < 80; ++c)
        EXPECT_EQ(cells[c].underline, (c >= 4 && c < 7) || c >= 78) << c;
    virtual_underline(40, 0, 10);  // no such row: nothing happens
    draw("one two three");
    EXPECT_FALSE(virtual_row_at(0)->text[4].underline);  // a redraw starts plain
}

} // namespace
