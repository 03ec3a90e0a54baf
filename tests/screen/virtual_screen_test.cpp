#include "screen_fixture.h"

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
    EXPECT_EQ(row(3), std::string(80, ' '));  // past the end of the buffer
    EXPECT_EQ(row(22), std::string(80, ' '));
    EXPECT_EQ(virtual_row_at(0)->foreground, 7);
    EXPECT_EQ(virtual_row_at(0)->background, 0);
}

struct CharacterCase {
    const char* name;
    std::string line;
    std::string shown;
};

class CharacterDisplay : public ScreenTest, public testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterDisplay, ShowsAsTheRowSays)
{
    single_window({GetParam().line});
    redraw();
    EXPECT_EQ(row_trimmed(0), GetParam().shown);
}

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
    text[100] = 'Z';
    single_window({text, "next"});
    redraw();
    EXPECT_EQ(row(0), std::string(79, 'q') + "$");
    EXPECT_EQ(row_trimmed(1), "next");
}

TEST_F(VirtualScreenTest, ScrolledRowKeepsTabStopsOfTheLine)
{
    // Shown from column 3, the tab still ends at line column 8.
    Window* w = single_window({"abcde\tX"});
    w->first_column = 3;
    w->point_offset = 7;
    redraw();
    EXPECT_EQ(row_trimmed(0), "de   X");
}

TEST_F(VirtualScreenTest, ScrolledPastAShortLineShowsBlank)
{
    Window* w = single_window({"short", std::string(120, 'L')});
    w->first_column = 40;
    put_point(w, 1, 100);
    redraw();
    EXPECT_EQ(row(0), std::string(80, ' '));
    EXPECT_EQ(row(1), std::string(80, 'L'));
}

TEST_F(VirtualScreenTest, EraseFromNegativeColumnBlanksTheWholeRow)
{
    single_window({"something"});
    redraw();
    virtual_move(0, -7);
    virtual_erase_eol();
    EXPECT_EQ(row(0), std::string(80, ' '));
}

TEST_F(VirtualScreenTest, LargerTerminalGetsALargerImage)
{
    terminal().last_row = 59;
    terminal().columns = 132;
    single_window({std::string(131, 'a') + "bc"});
    redraw();
    EXPECT_EQ(screen_rows(), 59);
    EXPECT_EQ(row(0), std::string(131, 'a') + "$");
}

} // namespace
