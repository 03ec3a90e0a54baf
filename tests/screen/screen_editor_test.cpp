// The screen update over the whole editor on the fake PC: what the
// terminal shows after start-up, edits and motion.
#include "support/editor_fixture.h"
#include "support/hand_built.h"

#include <string>

#include "editor_state.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/screen_settings.h"
#include "screen/terminal_driver.h"
#include "screen/update.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

// Tests here place point directly instead of typing motion keys, so an expected column depends
// only on the buffer text and the offset given.
class ScreenOnEditor : public EditorTest {
protected:
    // Puts point at a line and offset of the current buffer, as motion does,
    // and updates the screen.
    static void move_point(int line, int32_t offset)
    {
        Window* w = current_window();
        w->point_line = nth_line(w->buffer, line);
        w->point_offset = offset;
        // WFMOVE tells the update that point has moved in this window; point is changed behind the
        // editor's back here, so the flag has to be set by hand.
        w->flags |= WFMOVE;
        // Forced, so a waiting key cannot hold the drawing back. A failed ASSERT leaves only this
        // helper; the calling test runs on.
        ASSERT_EQ(update_display(true), TRUE);
    }
};

// Pads the start of a mode line with the fill character to the full 80 columns. A start longer
// than 80 would be cut, so it only suits the 25x80 screen.
std::string mode_line(const std::string& start, char fill = '=')
{
    std::string s = start;
    s.resize(80, fill);
    return s;
}

// Column c holds the letter 'a' + c % 26, so a row shifted by a wrong amount shows different text
// unless the error is a multiple of 26.
std::string letters(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>('a' + i % 26);
    return s;
}

TEST_F(ScreenOnEditor, StartUpShowsMainsModeLineInReverseColours)
{
    ASSERT_EQ(update_display(true), TRUE);
    // With 25 rows the message line is row 24, which leaves row 23 for the mode line of the only
    // window.
    EXPECT_EQ(host.row_text(23), mode_line("==== Ovrelwrite 3.10 () == main =="));
    EXPECT_EQ(host.attr(23, 0), 0x70);   // black on grey
    EXPECT_EQ(host.attr(0, 0), 0x07);    // grey on black
    EXPECT_EQ(host.row_text(0), "");
}

TEST_F(ScreenOnEditor, RowsShowTheBufferAndALongLineEndsInDollar)
{
    load_buffer("alpha\n\tindented\n" + letters(100) + "\nlast");
    ASSERT_EQ(update_display(true), TRUE);
    EXPECT_ROWS(host, 0, R"(
        alpha|
                indented|
    )");
    // 100 letters do not fit in 80 columns: columns 0 to 78 show text and the last one holds the
    // dollar.
    EXPECT_EQ(host.row_text(2), letters(79) + "$");
    EXPECT_EQ(host.row_text(3), "last");
    EXPECT_EQ(host.row_text(4), "");
    EXPECT_EQ((host.cursor().row), 0);
    EXPECT_EQ((host.cursor().column), 0);
}

TEST_F(ScreenOnEditor, EndOfALongLineScrollsTheWindowAndTheModeLineSaysHowFar)
{
    load_buffer(letters(200) + "\nshort");
    move_point(0, 200);
    // Point at column 200 with steps of 1: the window starts at column 122.
    EXPECT_EQ(host.row_text(23), mode_line("=*== Ovrelwrite 3.10 [<122]() == main =="));
    EXPECT_EQ(host.row_text(0), letters(200).substr(122));
    // The whole window is shifted, not just the line with point, so the five letters of "short"
    // lie left of column 122 and the row is blank.
    EXPECT_EQ(host.row_text(1), "");
    // 200 - 122 = 78, the last column the cursor may take before the window has to scroll.
    EXPECT_EQ(host.cursor().column, 78);
    move_point(0, 0);
    EXPECT_EQ(host.row_text(23), mode_line("=*== Ovrelwrite 3.10 () == main =="));
    EXPECT_EQ(host.row_text(1), "short");
}

TEST_F(ScreenOnEditor, ForwardPastTheEdgeStepsOneColumn)
{
    load_buffer(letters(100));
    // The mode line is checked after every step, so a shift that comes too early fails at the
    // offset that caused it.
    for (int32_t offset = 1; offset <= 78; ++offset) {
        move_point(0, offset);
        ASSERT_EQ(host.row_text(23), mode_line("=*== Ovrelwrite 3.10 () == main =="));
    }
    move_point(0, 79);
    EXPECT_EQ(host.row_text(23), mode_line("=*== Ovrelwrite 3.10 [<1]() == main =="));
    move_point(0, 80);
    EXPECT_EQ(host.row_text(23), mode_line("=*== Ovrelwrite 3.10 [<2]() == main =="));
    // From column 2 the row shows the 79 letters of columns 2 to 80; more follow up to column 99,
    // hence the dollar.
    EXPECT_EQ(host.row_text(0), letters(100).substr(2, 79) + "$");
}

TEST_F(ScreenOnEditor, WithoutHscrollOnlyThePointLineMoves)
{
    set_hscroll(false);
    load_buffer(letters(200) + "\n" + letters(90));
    move_point(0, 200);
    EXPECT_EQ(host.row_text(23), mode_line("=*== Ovrelwrite 3.10 () == main =="));
    // Column 200 is shown from 200 - ((200 - 80) % 64 + 8) + 1 = 137.
    EXPECT_EQ(host.row_text(0), "$" + letters(200).substr(138));
    // The dollar stands at column 137, so point is at 200 - 137 = 63.
    EXPECT_EQ(host.cursor().column, 63);
    EXPECT_EQ(host.row_text(1), letters(79) + "$");
    // Column 85 gives (85 - 80) % 64 + 8 = 13 and a start of 85 - 13 + 1 = 73: the dollar covers
    // 73, text goes on from 74 and the cursor is at 85 - 73 = 12. Row 0 goes back to its start
    // once point has left it.
    move_point(1, 85);
    EXPECT_EQ(host.row_text(0), letters(79) + "$");
    EXPECT_EQ(host.row_text(1), "$" + letters(90).substr(74));
    EXPECT_EQ(host.cursor().row, 1);
    EXPECT_EQ(host.cursor().column, 12);
}

TEST_F(ScreenOnEditor, MessageFormatsOnTheBottomRow)
{
    // %f takes hundredths as an integer, so 314 prints as 3.14; %x gives capitals, and %D is the
    // one that takes an int32_t.
    message_write("%x %f %d %o %D %s 100%%", 255, 314, -5, 8, int32_t{70000}, "end");
    EXPECT_EQ(host.row_text(24), "FF 3.14 -5 10 70000 end 100%");
    EXPECT_STREQ(last_message(), "FF 3.14 -5 10 70000 end 100%");
    message_erase();
    EXPECT_EQ(host.row_text(24), "");
}

TEST_F(ScreenOnEditor, NoDrawingWhileAKeyWaitsUnlessForced)
{
    load_buffer("hello");
    host.push_bytes("x");
    // The update answers TRUE even though it draws nothing, so the result does not tell whether
    // the screen is current.
    ASSERT_EQ(update_display(false), TRUE);
    EXPECT_EQ(host.row_text(0), "");
    update_physical(false);  // rows still pending are not written either
    EXPECT_EQ(host.row_text(0), "");
    ASSERT_EQ(update_display(true), TRUE);
    EXPECT_EQ(host.row_text(0), "hello");
    host.clear_input();
}

TEST_F(ScreenOnEditor, NoDrawingWhileAKeyboardMacroPlaysUnlessForced)
{
    load_buffer("played");
    g_editor.command.macro_mode = MACRO_PLAY;
    ASSERT_EQ(update_display(false), TRUE);
    EXPECT_EQ(host.row_text(0), "");
    ASSERT_EQ(update_display(true), TRUE);
    EXPECT_EQ(host.row_text(0), "played");
    // g_editor is global, so the macro mode is put back by hand.
    g_editor.command.macro_mode = MACRO_STOP;
}

TEST_F(ScreenOnEditor, ALargerTerminalIsUsedWhole)
{
    host.set_screen_size(40, 120);
    // The size was changed after start-up; choosing the adapter again makes the editor take the 40
    // rows and 120 columns. The mode line then falls on row 38.
    ASSERT_EQ(select_adapter(ADAPTER_TERM), TRUE);
    load_buffer(letters(130));
    ASSERT_EQ(update_display(true), TRUE);
    EXPECT_EQ(host.row_text(0), letters(119) + "$");
    std::string mode = "=*== Ovrelwrite 3.10 () == main ==";
    mode.resize(120, '=');
    EXPECT_EQ(host.row_text(38), mode);
}

TEST_F(ScreenOnEditor, TypingRewritesTheLine)
{
    type("A-L");  // Latin input
    // No update is asked for here: typing through the editor draws the result itself.
    type("hi there");
    EXPECT_EQ(host.row_text(0), "hi there");
    EXPECT_EQ(host.row_text(23), mode_line("=*== Ovrelwrite 3.10 () == main =="));
    EXPECT_EQ(host.cursor().column, 8);
}

} // namespace
