// Quoting, trimming beside other windows, the mode commands and the
// message-line commands, driven through the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "command/command_loop.h"
#include "screen/message_line.h"
#include "screen/screen_settings.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

using LineCommandTest = EditorTest;

struct QuoteCase {
    const char* name;
    const char* keys;
    const char* text;   // the buffer afterwards
};
class QuoteTest : public EditorTest, public testing::WithParamInterface<QuoteCase> {};

// The quoted key is read before the count is looked at, so even a refused
// count uses it up instead of letting it run as a command or as text.
TEST_P(QuoteTest, ReadsTheKeyThenInsertsCountCopies)
{
    load_buffer("xy");
    type("^F");
    type(GetParam().keys);
    EXPECT_EQ(buffer_text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, QuoteTest,
                         testing::Values(QuoteCase{"ControlCode", "^Q^A", "x\x01y"},
                                         QuoteCase{"Return", "^Q^M", "x\ry"},
                                         QuoteCase{"ThreeCopies", "^U3^Q^K", "x\x0b\x0b\x0by"},
                                         QuoteCase{"CountZero", "^U0^Q^K", "xy"},
                                         QuoteCase{"Negative", "^U-1^Q^K", "xy"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineCommandTest, QuoteInViewModeChangesNothing)
{
    load_buffer("xy");
    current_buffer()->modes |= MODE_VIEW;
    type("^Q");
    EXPECT_EQ(buffer_text(), "xy");
}

// Another window on the same buffer whose point and mark lie in the blanks
// that trim-line removes must be brought back inside the shortened line.
TEST_F(LineCommandTest, TrimLineKeepsOtherWindowsWithinTheLine)
{
    load_buffer("ab    \nc");
    type("^X2");
    Window* here = current_window();
    Window* other = here->next ? here->next : window_list();
    ASSERT_NE(other, here);
    ASSERT_EQ(other->buffer, here->buffer);
    Line* first = here->buffer->header_line->next;
    other->point_line = first;
    other->point_offset = 6;
    other->mark_lines[3] = first;
    other->mark_offsets[3] = 5;
    here->point_line = first;
    here->point_offset = 0;
    type("^U1M-xtrim-line^M");
    EXPECT_EQ(buffer_text(), "ab\nc");
    EXPECT_EQ(other->point_line, first);
    EXPECT_LE(other->point_offset, first->length);
    EXPECT_LE(other->mark_offsets[3], first->length);
    EXPECT_EQ(here->point_offset, 0);
}

TEST_F(LineCommandTest, DeleteModeClearsOnlyTheNamedMode)
{
    type("M-xadd-mode^Mwrap^M");
    type("M-xadd-mode^Mexact^M");
    ASSERT_EQ(current_buffer()->modes & (MODE_WRAP | MODE_EXACT), MODE_WRAP | MODE_EXACT);
    type("M-xdelete-mode^MWRAP^M");
    EXPECT_EQ(current_buffer()->modes & (MODE_WRAP | MODE_EXACT), MODE_EXACT);
    type("M-xdelete-mode^Mnone^M");
    EXPECT_EQ(current_buffer()->modes & MODE_EXACT, MODE_EXACT);
}

TEST_F(LineCommandTest, GlobalModesGoToNewBuffersAndGlobalColours)
{
    const int modes = current_buffer()->modes;
    type("M-xadd-global-mode^Mmagic^M");
    EXPECT_EQ(global_modes() & MODE_MAGIC, MODE_MAGIC);
    EXPECT_EQ(current_buffer()->modes, modes);   // the current buffer keeps its own
    Buffer* fresh = buffer_find("fresh", true, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->modes & MODE_MAGIC, MODE_MAGIC);
    type("M-xdelete-global-mode^Mmagic^M");
    EXPECT_EQ(global_modes() & MODE_MAGIC, 0);

    type("M-xadd-global-mode^MBlue^M");
    EXPECT_EQ(global_foreground(), 4);
    type("M-xadd-global-mode^Mcyan^M");
    EXPECT_EQ(global_background(), 6);
}

TEST_F(LineCommandTest, ClearMessageLineWorksWithMessagesOff)
{
    type("A-LM-xwrite-message^Mhello^M");
    ASSERT_EQ(std::string(last_message()), "hello");
    set_discmd(false);
    type("M-xclear-message-line^M");
    set_discmd(true);
    EXPECT_EQ(std::string(last_message()), "");
}

// A reply of 126 percent signs doubles to 252 characters and still shows
// as itself.
TEST_F(LineCommandTest, WriteMessageOfOnlyPercentSignsIsShownWhole)
{
    const std::string percents(126, '%');
    type("M-xwrite-message^M" + percents + "^M");
    EXPECT_EQ(std::string(last_message()).substr(0, 10), std::string(10, '%'));
    EXPECT_EQ(std::string(last_message()).find_first_not_of('%'), std::string::npos);
}

}  // namespace
