// The text store's commands driven through the command loop with keys.
#include <string>

#include "macro/env_vars.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/line.h"
#include "command/commands.h"
#include "text/kill_buffer.h"
#include "text/window.h"

namespace {

// Ethiopic input is off, so that buffer names type as letters.
class TextCommandTest : public LatinEditorTest {
protected:
    // Walks the list that starts at window_list and ends with a null next, unlike the ring of
    // lines.
    static int window_total()
    {
        int n = 0;
        for (Window* w = window_list(); w; w = w->next)
            ++n;
        return n;
    }
};

TEST_F(TextCommandTest, SelectBufferCreatesAndSwitches)
{
    Buffer* first = current_buffer();
    type("^XBnotes^M");
    ASSERT_NE(current_buffer(), first);
    EXPECT_STREQ(current_buffer()->name, "notes");
    EXPECT_EQ(current_window()->buffer, current_buffer());
    type("^XB^M");   // the default is the next visible buffer
    EXPECT_EQ(current_buffer(), first);
}

// The argument given with ^U makes the new buffer invisible. ^XX then leaves it for the first
// buffer, and a second ^XX stays there because the invisible one is passed over.
TEST_F(TextCommandTest, SelectBufferWithAnArgumentHidesTheBuffer)
{
    Buffer* first = current_buffer();
    type("^U^XBhidden^M");
    Buffer* hidden = buffer_find("hidden", false, 0);
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->flags & BUFFER_INVISIBLE);
    type("^XX");
    EXPECT_EQ(current_buffer(), first);
    type("^XX");   // nothing else visible
    EXPECT_EQ(current_buffer(), first);
}

TEST_F(TextCommandTest, NameBufferAsksAgainForATakenName)
{
    type("^XBaaa^M^XBzzz^M");
    Buffer* b = current_buffer();
    // One command reads both answers: "aaa" belongs to another buffer, so the prompt comes back
    // and takes "bbb".
    type("M-^Naaa^Mbbb^M");
    EXPECT_STREQ(b->name, "bbb");
    type("M-^Nbbb^M");   // its own name is fine
    EXPECT_STREQ(b->name, "bbb");
}

TEST_F(TextCommandTest, DeleteBufferRefusesTheDisplayedOne)
{
    Buffer* first = current_buffer();
    std::string name = first->name;
    type("^XK" + name + "^M");
    EXPECT_EQ(buffer_find(name.c_str(), false, 0), first);
    // The spare buffer can be deleted only once the window has gone back to the first one, hence
    // the order of the keys.
    type("^XBspare^M^XB" + name + "^M^XKspare^M");
    EXPECT_EQ(buffer_find("spare", false, 0), nullptr);
}

TEST_F(TextCommandTest, SplitAndGrowThroughKeys)
{
    type("^X2");
    ASSERT_EQ(window_total(), 2);
    EXPECT_EQ(window_list()->rows, 11);
    // The 23 rows are split as 11 for the upper window, one row between, and 11 for the lower,
    // which therefore starts at row 12 counting from 0.
    EXPECT_EQ(window_list()->next->top_row, 12);
    type("^XZ");
    EXPECT_EQ(window_list()->rows, 12);
    type("^X^Z^X^Z");
    EXPECT_EQ(window_list()->rows, 10);
    // ^XO moves to the lower window so that ^X0 removes that one, and the upper window gets all 23
    // rows back.
    type("^XO^X0");
    EXPECT_EQ(window_total(), 1);
    EXPECT_EQ(window_list()->rows, 23);
}

TEST_F(TextCommandTest, InsertSpaceLeavesPointBeforeTheSpaces)
{
    load_buffer("ab");
    current_window()->point_offset = 1;
    type("^U3^C");
    EXPECT_EQ(buffer_text(), "a   b");
    EXPECT_EQ(point(), (Pos{0, 1}));
}

TEST_F(TextCommandTest, YankAfterKillRestoresTheLine)
{
    load_buffer("first\nsecond");
    // Six characters are "first" and its line break, so each yank puts back a whole line and
    // leaves point at the start of "second", ready for the next.
    ASSERT_EQ(line_delete(6, true), TRUE);
    type("^Y^Y");
    EXPECT_EQ(buffer_text(), "first\nfirst\nsecond");
}

TEST_F(TextCommandTest, SetCurrentLineTextReplacesTheLine)
{
    load_buffer("one\ntwo");
    // Point stands inside the line to show that the whole line is replaced and not just the text
    // after point.
    current_window()->point_offset = 2;
    ASSERT_EQ(set_current_line_text("ONE"), TRUE);
    EXPECT_EQ(buffer_text(), "ONE\ntwo");
    EXPECT_EQ(point().line, 0);
}

TEST_F(TextCommandTest, SetCurrentLineTextInAViewBufferChangesNothing)
{
    load_buffer("one\ntwo");
    current_window()->point_offset = 2;
    current_buffer()->modes |= MODE_VIEW;
    EXPECT_EQ(set_current_line_text("ONE"), FALSE);
    EXPECT_EQ(buffer_text(), "one\ntwo");
    // Point must stay too: a refusal that came after moving to the start of the line would leave
    // it at offset 0.
    EXPECT_EQ(point(), (Pos{0, 2}));
}

TEST_F(TextCommandTest, ListBuffersShowsTheListingBelow)
{
    load_buffer("ab\n");
    type("^X^B");
    ASSERT_EQ(window_total(), 2);
    Window* lower = window_list()->next;
    EXPECT_EQ(lower->buffer, list_buffer());
    EXPECT_EQ(current_window(), window_list());
    // The lower window starts at row 12, so this is the fourth row of the listing.
    std::string row = host.row_text(12 + 3);
    EXPECT_EQ(row.substr(0, 22), "@*  .........       4 ");
}

} // namespace
