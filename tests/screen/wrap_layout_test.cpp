// Soft wrap over the whole editor on the fake PC (80 columns: rows of 79
// text cells): where rows break, where the cursor lands, motion by rows and
// clicks on wrapped rows.
#include "support/editor_fixture.h"
#include "support/font_scope.h"
#include "support/mouse_fixture.h"

#include <string>
#include <vector>

#include "edit/edit_commands.h"
#include "macro/command_line.h"
#include "screen/display.h"
#include "screen/wrap_layout.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Row starts of the current buffer's first line.
std::vector<int32_t> row_starts()
{
    const Window* w = current_window();
    const Line* line = w->buffer->header_line->next;
    std::vector<int32_t> starts{0};
    for (int32_t s = 0;;) {
        s = wrap_row_end(line, s, w->buffer->encoding, wrap_width());
        if (s >= line->length)
            return starts;
        starts.push_back(s);
    }
}

class WrapTest : public LatinEditorTest {
protected:
    void load(const std::string& text, bool utf8)
    {
        current_buffer()->encoding = utf8 ? Encoding::Utf8 : Encoding::CodePage;
        load_buffer(text);
        set_window_wraps(current_window(), true);
        ASSERT_EQ(update_display(true), TRUE);
    }
    struct Cell {
        int row;
        int column;
    };
    Cell cursor() const { return {host.cursor().row, host.cursor().column}; }
};

struct WrapCase {
    const char* name;
    std::string text;                 // one line
    std::vector<int32_t> starts;      // byte offsets where its rows start
    int cursor_row;                   // where the cursor lands after ^E
    int cursor_column;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

const std::string kWord = "ሰላም";          // 3 letters, 9 bytes
const std::string kWordSpace = "ሰላም፡";    // 4 cells, 12 bytes

class WrapCases : public WrapTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(WrapCases, RowsAndCursor)
{
    const WrapCase& c = GetParam();
    load(c.text, true);
    EXPECT_EQ(row_starts(), c.starts);
    type("^E");
    EXPECT_EQ(cursor().row, c.cursor_row) << host.screen_text();
    EXPECT_EQ(cursor().column, c.cursor_column);
    // Nothing is drawn sideways-scrolled.
    for (int r = 0; r < 23; ++r)
        EXPECT_EQ(host.row_text(r).find('$'), std::string::npos) << r;
}

INSTANTIATE_TEST_SUITE_P(Lines, WrapCases, testing::Values(
    // 16 words of 5 cells: 15 fit in 79 cells; the 16th word goes whole to row 2.
    WrapCase{"latin_breaks_after_a_space", repeat("abcd ", 16), {0, 75}, 1, 5},
    // 20 Ethiopic words of 4 cells joined by ፡: 19 fit (76 cells), the break
    // comes after the 19th word space.
    WrapCase{"ethiopic_breaks_after_the_word_space", repeat(kWordSpace, 20), {0, 19 * 12}, 1, 4},
    // No word end at all: the row is full, 79 letters.
    WrapCase{"one_long_word_breaks_at_the_edge", std::string(100, 'x'), {0, 79}, 1, 21},
    // 79 cells fit on one row, the cursor after them in the spare cell.
    WrapCase{"exactly_the_rows_width", std::string(79, 'x'), {0}, 0, 79},
    // The window's full width is one more than a row holds.
    WrapCase{"exactly_the_windows_width", std::string(80, 'x'), {0, 79}, 1, 1},
    // A wide character that would straddle the edge starts the next row.
    WrapCase{"wide_character_never_split", std::string(78, 'x') + "漢字", {0, 78}, 1, 4},
    // A letter and its combining mark (U+135F) stay on one row.
    WrapCase{"combining_mark_stays_on_the_row_of_its_letter",
             std::string(78, 'x') + "ሰ\xE1\x8D\x9F" + "ላ", {0, 78 + 3 + 3}, 1, 1},
    // The letter that does not fit takes its mark to the next row.
    WrapCase{"combining_mark_goes_with_its_letter",
             std::string(79, 'x') + "ሰ\xE1\x8D\x9F" + "ላ", {0, 79}, 1, 2},
    // An emoji sequence (woman, joiner, laptop) is one character to the
    // user: the whole of it goes to the next row when its end does not fit.
    WrapCase{"emoji_sequence_never_split",
             std::string(77, 'x') + "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB" + "y",
             {0, 77}, 1, 5},
    // A blank that only just overflows hangs in the spare cell.
    WrapCase{"blank_hangs_in_the_spare_cell", repeat("abcd ", 17), {0, 80}, 1, 5}));

TEST_F(WrapTest, HundredThousandCharacterLineKeepsPointVisible)
{
    // 100,000 Ethiopic letters (no word ends): 1266 rows of 79 letters.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "ለ";
    load(text, true);
    const Line* line = current_buffer()->header_line->next;
    EXPECT_EQ(wrap_row_count(line, Encoding::Utf8, wrap_width()), (100000 + 78) / 79);
    type("^E");
    // The last row holds 100000 - 1265*79 = 65 letters; point after them.
    EXPECT_EQ(cursor().column, 65);
    EXPECT_EQ(host.row_text(cursor().row), repeat("ለ", 65));
    type("^A");
    EXPECT_EQ(cursor().row, 0);
    EXPECT_EQ(cursor().column, 0);
}

TEST_F(WrapTest, CodePageLineWrapsAtItsBlanks)
{
    load(repeat("abcd ", 16) + "\nnext", false);
    EXPECT_EQ(row_starts(), (std::vector<int32_t>{0, 75}));
    EXPECT_ROWS(host, 0, R"(
        abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd|
        abcd|
        next|)");
}

TEST_F(WrapTest, OffDrawsTheDollarAsBefore)
{
    load(std::string(100, 'x'), true);
    set_window_wraps(current_window(), false);
    ASSERT_EQ(update_display(true), TRUE);
    EXPECT_EQ(host.row_text(0), std::string(79, 'x') + "$");
    EXPECT_EQ(host.row_text(1), "");
}

TEST_F(WrapTest, NextAndPreviousLineMoveByScreenRow)
{
    load(repeat("abcd ", 40) + "\nsecond", true);   // rows start at 0, 80, 160
    current_window()->point_offset = 3;
    type("^N");
    EXPECT_EQ(point(), (Pos{0, 83}));
    EXPECT_EQ(cursor().row, 1);
    EXPECT_EQ(cursor().column, 3);
    type("^N");
    EXPECT_EQ(point(), (Pos{0, 163}));
    type("^N");
    EXPECT_EQ(point(), (Pos{1, 3}));   // the goal column holds onto the next line
    type("^P^P^P");
    EXPECT_EQ(point(), (Pos{0, 3}));
    type("^P");
    EXPECT_EQ(point(), (Pos{0, 3}));   // the first row: nowhere to go
}

TEST_F(WrapTest, GotoLineStillCountsBufferLines)
{
    load(repeat("abcd ", 40) + "\nsecond\nthird", true);
    ASSERT_EQ(goto_line(TRUE, 3), TRUE);
    EXPECT_EQ(point(), (Pos{2, 0}));
}

TEST_F(WrapTest, ReframeKeepsPointOnTenThousandRows)
{
    // 10,000 rows of 16 "abcd " words.
    load(repeat("abcd ", 160000), true);
    type("^E");
    const Cell end = cursor();
    EXPECT_GE(end.row, 0);
    EXPECT_LT(end.row, 23);
    EXPECT_EQ(host.row_text(end.row).substr(0, 4), "abcd");
    type("^A");
    EXPECT_EQ(cursor().row, 0);
}

class WrapMouse : public MouseEditorTest {};

TEST_F(WrapMouse, ClickLandsOnTheCharacterUnderThePointer)
{
    current_buffer()->encoding = Encoding::Utf8;
    load_buffer(repeat(kWordSpace, 40));
    set_window_wraps(current_window(), true);
    ASSERT_EQ(update_display(true), TRUE);
    drag("MSa", 1, 5, "MSb", 1, 5);
    // Row 1 starts after 19 words; cell 5 is the second letter of word 21.
    EXPECT_EQ(point(), (Pos{0, 19 * 12 + 12 + 3}));
}

} // namespace

namespace {

TEST_F(WrapTest, ASplitWindowWrapsAsItsParentAndEachSwitchesAlone)
{
    load(std::string(100, 'x') + "\nnext", true);
    type("^X2");
    Window* upper = window_list();
    Window* lower = upper->next;
    ASSERT_NE(lower, nullptr);
    EXPECT_TRUE(window_wraps(upper));
    EXPECT_TRUE(window_wraps(lower));
    set_window_wraps(lower, false);
    ASSERT_EQ(update_display(true), TRUE);
    EXPECT_EQ(host.row_text(upper->top_row + 1), std::string(21, 'x'));
    EXPECT_EQ(host.row_text(lower->top_row), std::string(79, 'x') + "$");
    EXPECT_EQ(host.row_text(lower->top_row + 1), "next");
}

} // namespace

namespace {

TEST_F(WrapTest, ANarrowerTerminalLaysTheRowsOutAnew)
{
    load(repeat("abcd ", 400), true);   // 25 rows of 16 words at 80 columns
    type("^V");
    const WrapRow top = wrap_top(current_window());
    ASSERT_GT(top.start, 0);
    host.set_screen_size(25, 61);
    host.signal_resize();
    type("^F");   // no reframe: point stays on the window
    const Line* line = current_buffer()->header_line->next;
    const WrapRow now = wrap_top(current_window());
    EXPECT_EQ(now.start, wrap_row_start(line, now.start, Encoding::Utf8, 60));
    EXPECT_EQ(wrap_width(), 60);
    // Every row is whole words: 12 of them, 60 cells with the hanging blank.
    EXPECT_EQ(host.row_text(0), repeat("abcd ", 11) + "abcd");
}

} // namespace

namespace {

TEST_F(WrapTest, AMacroStillMovesByBufferLines)
{
    load(repeat("abcd ", 40) + "\nsecond", true);
    ASSERT_EQ(execute_command_text("next-line"), TRUE);
    EXPECT_EQ(point(), (Pos{1, 0}));
    type("^P");   // the key moves by row: the last row of the first line
    EXPECT_EQ(point(), (Pos{0, 160}));
}

} // namespace

namespace {

// The code page has no Ethiopic punctuation: its rows break at blanks, and
// are drawn through the display font like every code-page row.
TEST_F(WrapTest, CodePageLineUnderTheEthiopicFontBreaksAtBlanks)
{
    FontScope font(ethiopic_font_map());
    load(repeat("lam ", 20), false);   // 19 words of 4 cells fit in 79
    EXPECT_EQ(row_starts(), (std::vector<int32_t>{0, 19 * 4}));
    std::string shown;
    for (unsigned char c : std::string("lam"))
        append_utf8(shown, ethiopic_font_map().code_points[c]);
    EXPECT_EQ(host.row_text(1), shown);
}

} // namespace

// Typing into a wrapped line redraws only the rows whose text changed: what
// the screen shows after each key is what drawing every row shows.
class WrapRedraw : public WrapTest, public testing::WithParamInterface<std::string> {};

TEST_P(WrapRedraw, EditsShowWhatAFullRedrawShows)
{
    load(GetParam(), true);
    type("^F^F^F^F^F^F^F^F^F^F");
    const char* keys[] = {"x", "x", "ሰ", " ", "ላም", "^H", "^H", "^D", "^D", "^D", " ", "yyyyyyyy",
                          "\xE1\x8D\x9F", "^H", "^E", "z", "^H", "^A", "q"};
    for (const char* k : keys) {
        type(k);
        const std::string shown = host.screen_text();
        current_window()->flags |= WFHARD;
        ASSERT_EQ(update_display(true), TRUE);
        EXPECT_EQ(shown, host.screen_text()) << "after " << k;
    }
}

// Words that mostly wrap as before, and one long word whose every row
// moves along by a letter: rows of the same length, other text.
INSTANTIATE_TEST_SUITE_P(Lines, WrapRedraw,
                         testing::Values(repeat(kWordSpace, 60) + repeat("abcd ", 40),
                                         repeat("abcdefghij", 60) + repeat(kWord, 30)),
                         [](const testing::TestParamInfo<std::string>& i) {
                             return std::string(i.index == 0 ? "words" : "one_long_word");
                         });
