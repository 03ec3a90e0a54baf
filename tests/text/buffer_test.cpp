/*
 * Exercises the list of buffers and the commands that work on it: finding, switching, clearing,
 * deleting and listing. The list is sorted by name, and a buffer's lines form a ring closed by its
 * header line, so a header that points to itself means no text. Point and marks live in the window
 * while a buffer is shown and are stored in the buffer when the window leaves it. buffer_switch
 * makes that exchange and keeps window_count up to date, and a buffer still shown cannot be
 * deleted.
 */
#include "edit/buffer_commands.h"
#include "text/buffer.h"

#include <string>
#include <vector>

#include "screen/message_catalogue.h"
#include "text_fixture.h"

namespace text_test {
namespace {

using BufferTest = TextTest;
using Lines = std::vector<std::string>;

std::vector<std::string> buffer_names()
{
    std::vector<std::string> names;
    for (Buffer* b = buffer_list(); b; b = b->next)
        names.emplace_back(b->name);
    return names;
}

TEST_F(BufferTest, BuffersAreKeptInNameOrder)
{
    for (const char* name : {"b", "a", "c"})
        ASSERT_NE(buffer_find(name, true, 0), nullptr);
    // The opening bracket comes before the small letters in ASCII, so [List] leads.
    EXPECT_EQ(buffer_names(), (Lines{"[List]", "a", "b", "c", "main"}));
    EXPECT_EQ(buffer_find("b", true, 0), buffer_find("b", false, 0));
    EXPECT_EQ(buffer_find("zz", false, 0), nullptr);
}

TEST_F(BufferTest, NewBufferStartsEmptyAndActive)
{
    Buffer* b = buffer_find("fresh", true, BUFFER_INVISIBLE);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->header_line->next, b->header_line);
    EXPECT_EQ(b->point_line, b->header_line);
    EXPECT_EQ(b->active, 1);
    EXPECT_EQ(b->flags, BUFFER_INVISIBLE);
    EXPECT_EQ(b->window_count, 0);
    for (Line* mark : b->mark_lines)
        EXPECT_EQ(mark, nullptr);
}

TEST_F(BufferTest, LongNamesAreCutTo31Characters)
{
    Buffer* b = buffer_find(std::string(40, 'n').c_str(), true, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::string(b->name), std::string(31, 'n'));
    // The name is cut before the search: 45 letters shrink to the same 31 as the 40 above, so the
    // existing buffer is found and no second one is made. Names that differ only after the 31st
    // character share one buffer.
    EXPECT_EQ(buffer_find(std::string(45, 'n').c_str(), true, 0), b);
}

TEST_F(BufferTest, SwitchingAwayAndBackRestoresPointAndMarks)
{
    load({"one", "two", "three"});
    Window* w = current_window();
    go(1, 2);
    w->mark_lines[7] = nth(2);
    w->mark_offsets[7] = 4;
    w->first_column = 5;
    Buffer* other = buffer_find("other", true, 0);
    ASSERT_EQ(buffer_switch(other), TRUE);
    EXPECT_EQ(current_buffer(), other);
    EXPECT_EQ(w->buffer, other);
    EXPECT_EQ(main_->window_count, 0);
    EXPECT_EQ(other->window_count, 1);
    EXPECT_EQ(w->point_line, other->header_line);
    // A mark carried over would point at a line of the buffer just left.
    EXPECT_EQ(w->mark_lines[7], nullptr);
    // Passes when at least one of the three flags is set; it does not ask for all of them.
    EXPECT_TRUE(w->flags & (WFMODE | WFHARD | WFFORCE));
    ASSERT_EQ(buffer_switch(main_), TRUE);
    EXPECT_EQ(w->point_line, nth(1));
    EXPECT_EQ(w->point_offset, 2);
    EXPECT_EQ(w->mark_lines[7], nth(2));
    EXPECT_EQ(w->mark_offsets[7], 4);
    EXPECT_EQ(w->first_column, 5);
}

TEST_F(BufferTest, ASecondWindowOnAShownBufferStartsAtTheFirstWindowsPoint)
{
    load({"one", "two"});
    go(1, 1);
    Buffer* other = buffer_find("other", true, 0);
    Window* lower = add_window(other);
    set_current_window(lower);
    ASSERT_EQ(buffer_switch(main_), TRUE);
    EXPECT_EQ(lower->point_line, nth(1));
    EXPECT_EQ(lower->point_offset, 1);
    EXPECT_EQ(main_->window_count, 2);
    EXPECT_EQ(other->window_count, 0);
}

TEST_F(BufferTest, FirstSwitchToAnUnreadBufferMakesItActive)
{
    Buffer* b = buffer_find("file", true, 0);
    // Stands for a buffer whose file has not been read yet. That the file does not exist must not
    // make the switch fail.
    b->active = 0;
    b->file_name = "no-such-file.txt";
    ASSERT_EQ(buffer_switch(b), TRUE);
    EXPECT_EQ(b->active, 1);
    // Holds for an empty buffer too, where the line after the header is the header itself.
    EXPECT_EQ(current_window()->point_line, b->header_line->next);
}

TEST_F(BufferTest, NextBufferWithOneVisibleBufferFails)
{
    // [List] exists as well but is invisible, so there is nowhere to go.
    EXPECT_EQ(next_buffer(FALSE, 1), FALSE);
    EXPECT_EQ(current_buffer(), main_);
}

TEST_F(BufferTest, NextBufferSkipsInvisibleBuffersAndWraps)
{
    Buffer* a = buffer_find("a", true, 0);
    buffer_find("hidden", true, BUFFER_INVISIBLE);
    Buffer* z = buffer_find("z", true, 0);
    // The order is [List], a, hidden, main, z. One step from main gives z, the next wraps past
    // [List] to a, and two steps from a pass over hidden, through main, to z. A count of 0 is
    // refused and moves nothing.
    ASSERT_EQ(next_buffer(FALSE, 1), TRUE);
    EXPECT_EQ(current_buffer(), z);
    ASSERT_EQ(next_buffer(FALSE, 1), TRUE);
    EXPECT_EQ(current_buffer(), a);
    ASSERT_EQ(next_buffer(TRUE, 2), TRUE);
    EXPECT_EQ(current_buffer(), z);
    EXPECT_EQ(next_buffer(TRUE, 0), FALSE);
    EXPECT_EQ(current_buffer(), z);
}

TEST_F(BufferTest, DeletingADisplayedBufferFails)
{
    EXPECT_EQ(buffer_delete(main_), FALSE);
    EXPECT_EQ(buffer_find("main", false, 0), main_);
}

TEST_F(BufferTest, DeletingAnUndisplayedBufferUnlinksIt)
{
    Buffer* b = buffer_find("gone", true, BUFFER_INVISIBLE);
    ASSERT_EQ(buffer_switch(b), TRUE);
    load({"text", "more"});
    b->flags |= BUFFER_CHANGED;   // invisible: no question
    // The buffer has to leave the window first, as one on display is not deleted.
    ASSERT_EQ(buffer_switch(main_), TRUE);
    ASSERT_EQ(buffer_delete(b), TRUE);
    EXPECT_EQ(buffer_find("gone", false, 0), nullptr);
}

TEST_F(BufferTest, ClearEmptiesTextAndForgetsPositions)
{
    Buffer* b = buffer_find("c", true, 0);
    ASSERT_EQ(buffer_switch(b), TRUE);
    load({"x", "y"});
    // Set in the window, the mark reaches the buffer through the switch below, which gives
    // buffer_clear a stored mark to forget.
    current_window()->mark_lines[0] = nth(b, 1);
    ASSERT_EQ(buffer_switch(main_), TRUE);
    // With the flag off there is no unsaved text to ask about.
    b->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    ASSERT_EQ(buffer_clear(b), TRUE);
    EXPECT_TRUE(lines_of(b).empty());
    EXPECT_EQ(b->point_line, b->header_line);
    EXPECT_EQ(b->mark_lines[0], nullptr);
}

TEST_F(BufferTest, AnyBufferChangedIgnoresInvisibleBuffers)
{
    EXPECT_FALSE(any_buffer_changed());
    list_buffer()->flags |= BUFFER_CHANGED;
    EXPECT_FALSE(any_buffer_changed());
    main_->flags |= BUFFER_CHANGED;
    EXPECT_TRUE(any_buffer_changed());
}

TEST_F(BufferTest, UnmarkBufferClearsTheChangedFlag)
{
    load({"x"});
    main_->flags |= BUFFER_CHANGED;
    EXPECT_EQ(unmark_buffer(FALSE, 1), TRUE);
    EXPECT_FALSE(main_->flags & BUFFER_CHANGED);
}

struct NumberCase {
    int width;
    int32_t value;
    const char* text;
};

class FormatNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, RightAlignsInTheWidth)
{
    char text[32];
    format_number_right(text, GetParam().width, GetParam().value);
    EXPECT_STREQ(text, GetParam().text);
}

// The width is a minimum, not a limit: 40000001 has eight digits and is written whole in a field
// of 7. A minus sign takes a place, so -5 in a field of 3 gets one blank.
INSTANTIATE_TEST_SUITE_P(Values, FormatNumberTest,
                         testing::Values(NumberCase{7, 0, "      0"}, NumberCase{7, 4, "      4"},
                                         NumberCase{7, 1234567, "1234567"},
                                         NumberCase{7, 40000001, "40000001"},
                                         NumberCase{3, -5, " -5"}));

// The listing's lines after the titles, the dashes and the global modes line.
class ListBuffersTest : public TextTest {
protected:
    // Call it only after list_buffers has succeeded: with fewer than three lines, begin() + 3
    // would lie past the end.
    Lines listed() const
    {
        Lines all = lines_of(list_buffer());
        return Lines(all.begin() + 3, all.end());
    }
};

TEST_F(ListBuffersTest, ShowsTheExactColumns)
{
    Buffer* b = buffer_find("file", true, 0);
    ASSERT_EQ(buffer_switch(b), TRUE);
    load({"ab", ""});
    b->flags |= BUFFER_CHANGED | BUFFER_INCOMPLETE;
    b->modes = MODE_WRAP | MODE_EXACT | MODE_ASAVE;
    b->file_name = "notes.txt";
    ASSERT_EQ(buffer_switch(main_), TRUE);
    Buffer* unread = buffer_find("later", true, 0);
    // A new buffer starts active, so this is turned off by hand to get a line without the @ sign.
    unread->active = 0;

    ASSERT_EQ(list_buffers(FALSE, 1), TRUE);
    Lines all = lines_of(list_buffer());
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], msg(Msg::ListTitles));
    EXPECT_EQ(all[1], "--- --------- ------- --------------- ----");
    EXPECT_EQ(all[2], std::string("    ......... ") + msg(Msg::GlobalModesLabel));
    // The signs @, * and # stand for active, changed and incomplete, and the nine places after
    // them show a letter for a mode that is on and a dot for one that is off. The size 4 is the
    // two letters of "ab" plus one line end for each of the two lines.
    std::string file_line = "@*# W..E....A       4 file ";
    // The file name starts at offset 54. The text so far is 27 characters long, so 27 blanks
    // follow. A name of the full 31 characters would start at 22 and end just before 53, leaving
    // one blank.
    file_line += std::string(54 - file_line.size(), ' ') + "notes.txt";
    EXPECT_EQ(all[3], file_line);
    EXPECT_EQ(all[4], "    .........       0 later ");
    EXPECT_EQ(all[5], "@   .........       0 main ");
}

TEST_F(ListBuffersTest, InvisibleBuffersOnlyWithAnArgument)
{
    buffer_find("secret", true, BUFFER_INVISIBLE);
    ASSERT_EQ(list_buffers(FALSE, 1), TRUE);
    // Only main is left without the argument; with it the lines are [List], main and secret.
    EXPECT_EQ(listed().size(), 1u);
    ASSERT_EQ(list_buffers(TRUE, 1), TRUE);
    Lines with = listed();
    ASSERT_EQ(with.size(), 3u);
    EXPECT_NE(with[0].find("[List]"), std::string::npos);
    EXPECT_NE(with[2].find("secret"), std::string::npos);
}

TEST_F(ListBuffersTest, LongLinesAreCutAt127)
{
    main_->file_name = std::string(200, 'f');
    ASSERT_EQ(list_buffers(FALSE, 1), TRUE);
    // Uncut, the line would have 254 characters: 54 before the file name and 200 in it.
    EXPECT_EQ(listed()[0].size(), 127u);
}

TEST_F(ListBuffersTest, ShowsTheListingInAnotherWindowAndKeepsTheCurrentOne)
{
    Window* cw = current_window();
    ASSERT_EQ(list_buffers(FALSE, 1), TRUE);
    EXPECT_EQ(current_window(), cw);
    EXPECT_EQ(current_buffer(), main_);
    // The screen had a single window, so the one found after it was made for the listing.
    Window* lw = cw->next;
    ASSERT_NE(lw, nullptr);
    EXPECT_EQ(lw->buffer, list_buffer());
    EXPECT_EQ(list_buffer()->window_count, 1);
    EXPECT_EQ(main_->window_count, 1);
    EXPECT_EQ(lw->top_line, list_buffer()->header_line->next);
    EXPECT_EQ(lw->point_line, list_buffer()->header_line->next);
    // A second listing reuses the window.
    ASSERT_EQ(list_buffers(FALSE, 1), TRUE);
    EXPECT_EQ(lw->next, nullptr);
    EXPECT_EQ(lw->point_line, list_buffer()->header_line->next);
}

} // namespace
} // namespace text_test

namespace text_test {
namespace {

TEST_F(BufferTest, DeclinedDiscardKeepsAChangedBuffer)
{
    // The terminal answers every question with the abort key, a "no".
    Buffer* b = buffer_find("work", true, 0);
    // load fills the current buffer, so b has to be shown while its text is put in.
    ASSERT_EQ(buffer_switch(b), TRUE);
    load({"keep me"});
    b->flags |= BUFFER_CHANGED;
    ASSERT_EQ(buffer_switch(main_), TRUE);
    // Unlike the invisible buffer deleted earlier, this one is visible and changed, so the
    // question is asked and the answer keeps it.
    EXPECT_EQ(buffer_delete(b), FALSE);
    EXPECT_EQ(buffer_find("work", false, 0), b);
    EXPECT_EQ(lines_of(b), Lines{"keep me"});
    EXPECT_TRUE(b->flags & BUFFER_CHANGED);
}

} // namespace
} // namespace text_test

namespace text_test {
namespace {

TEST_F(BufferTest, ListBuffersFailsWhenNoWindowCanBeMade)
{
    current_window()->rows = 2;   // too small to split with mode lines
    EXPECT_EQ(list_buffers(FALSE, 1), FALSE);
    // The failure must leave no trace: still one window, still showing main_, and no window
    // counted for the listing.
    EXPECT_EQ(window_list()->next, nullptr);
    EXPECT_EQ(current_window()->buffer, main_);
    EXPECT_EQ(list_buffer()->window_count, 0);
}

} // namespace
} // namespace text_test
