/*
 * Checks the exact text and colours of the mode line under each window. Tests build windows and
 * buffers directly, set flags or modes, call redraw and compare a whole 80-column row. With one
 * window that is row 23, just above the message line. Flags, modes, file name, window and driver
 * abilities each change a different part of the row, and the last test turns mode lines off.
 */
#include "screen_fixture.h"

#include "screen/message_catalogue.h"

namespace {

using ModeLineTest = ScreenTest;

// Pads to 80 columns; each Ethiopic letter of the text is one column.
std::string fill_to(std::string s, char fill)
{
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so a three-byte Ethiopic letter adds one column.
    std::size_t columns = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++columns;
    // The test also keeps 80 - columns from wrapping around, as both are unsigned; a text that
    // already fills the row is returned unchanged.
    if (columns < 80)
        s.append(80 - columns, fill);
    return s;
}

TEST_F(ModeLineTest, CurrentWindowOnMainInWrapMode)
{
    single_window({"text"}, MODE_WRAP);
    redraw();
    EXPECT_EQ(row(23), fill_to("==== Ovrelwrite 3.10 (WRAP) == main ==", '='));
    VirtualRow* mode = virtual_row_at(23);
    // Black on light grey, the reverse of the message line's 7 on 0.
    EXPECT_EQ(mode->foreground, 0);
    EXPECT_EQ(mode->background, 7);
}

// Buffer flags change the four marks at the left edge, modes the list in brackets; expected leaves
// out the fill.
struct ModeCase {
    const char* name;
    int buffer_flags;
    int modes;
    std::string expected;
};

class ModeLineCases : public ScreenTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeLineCases, ReadsExactly)
{
    Window* w = single_window({"x"}, GetParam().modes);
    w->buffer->flags = static_cast<uint8_t>(GetParam().buffer_flags);
    redraw();
    EXPECT_EQ(row(23), fill_to(GetParam().expected, '='));
}

// Changed puts a star in the second column, incomplete a # in the first, narrowed <> in the third
// and fourth. Mode names follow bit order, so ASAVE comes last although it is named first in its
// case. 0x1FF sets nine modes: their text takes 74 columns with its closing blank, leaving six for
// "== ma$", where the dollar marks the cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModeLineCases,
    testing::Values(
        ModeCase{"no_modes", 0, 0, "==== Ovrelwrite 3.10 () == main =="},
        ModeCase{"changed", BUFFER_CHANGED, 0, "=*== Ovrelwrite 3.10 () == main =="},
        ModeCase{"incomplete", BUFFER_INCOMPLETE, 0, "#=== Ovrelwrite 3.10 () == main =="},
        ModeCase{"narrowed_changed", BUFFER_NARROWED | BUFFER_CHANGED, 0,
                 "=*<> Ovrelwrite 3.10 () == main =="},
        ModeCase{"modes_in_bit_order", 0, MODE_ASAVE | MODE_CMODE | MODE_WRAP | MODE_VIEW,
                 "==== Ovrelwrite 3.10 (WRAP CMODE VIEW ASAVE) == main =="},
        ModeCase{"every_mode_runs_past_the_edge", 0, 0x1FF,
                 "==== Ovrelwrite 3.10 (WRAP CMODE SPELL EXACT VIEW OVER MAGIC CRYPT ASAVE) "
                 "== ma$"}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(ModeLineTest, FileNameFollowsTheLabel)
{
    Window* w = single_window({"x"});
    w->buffer->file_name = "notes.txt";
    redraw();
    std::string label = msg(Msg::FileLabel);
    EXPECT_EQ(row(23),
              fill_to("==== Ovrelwrite 3.10 () == main == " + label + "notes.txt ", '='));
}

TEST_F(ModeLineTest, OverlongFileNameEndsInDollar)
{
    Window* w = single_window({"x"});
    w->buffer->file_name = std::string(200, 'f');
    redraw();
    std::string shown = row(23);
    // The fixed part before the label is 35 columns and must survive, however long the file name
    // is.
    EXPECT_EQ(shown.substr(0, 35), "==== Ovrelwrite 3.10 () == main == ");
    EXPECT_EQ(shown.back(), '$');
    // This index counts bytes. The label's letters take three bytes each, so byte 78 is some
    // columns before the edge, well inside the name.
    EXPECT_EQ(shown[78], 'f');
}

TEST_F(ModeLineTest, OtherWindowsFillWithBlanksOrDashes)
{
    Buffer* b = make_buffer("main", {"x"});
    // Eleven text rows from row 0 put the first mode line on row 11; the second window starts at
    // 12 and has its mode line on 23.
    make_window(b, 0, 11);
    make_window(b, 12, 11);
    redraw();
    EXPECT_EQ(row(11), fill_to("==== Ovrelwrite 3.10 () == main ==", '='));
    EXPECT_EQ(row(23), fill_to("     Ovrelwrite 3.10 ()    main   ", ' '));

    driver().has_reverse_video = false;
    // The windows' text has not changed, so the mode lines are marked before the next redraw to
    // have them built again.
    mark_mode_lines();
    redraw();
    EXPECT_EQ(row(23), fill_to("---- Ovrelwrite 3.10 () -- main --", '-'));
}

TEST_F(ModeLineTest, NoModeLinesGiveEachWindowOneMoreRow)
{
    // Set before the window is made, so that the window is laid out with the extra row.
    set_modeflag(false);
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i)
        lines.push_back("line " + std::to_string(i));
    single_window(lines);
    redraw();
    EXPECT_EQ(row_trimmed(22), "line 22");
    EXPECT_EQ(row_trimmed(23), "line 23");  // where the mode line would be
}

} // namespace
