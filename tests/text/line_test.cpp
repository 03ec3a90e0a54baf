/*
 * Tests of the primitives that change lines: insert, newline, delete, join, overwrite and free.
 * Lines form a ring closed by the buffer's header line, which holds no text and stands for the end
 * of the buffer. A change may replace a Line by a new copy, so every window's top line and point
 * and every mark on it must be moved along. Most tests therefore load text, plant such positions,
 * put point in place with go, run one primitive, and then look the lines up again with nth before
 * comparing. The fixture's main_ is the buffer under test unless a test switches away.
 */
#include "macro/env_vars.h"
#include "text/line.h"

#include <string>
#include <vector>

#include "text_fixture.h"

namespace text_test {
namespace {

using LineTest = TextTest;
using Lines = std::vector<std::string>;

TEST_F(LineTest, TypingIntoAnEmptyBufferMakesTheFirstLine)
{
    ASSERT_EQ(line_insert(3, 'x'), TRUE);
    EXPECT_EQ(lines(), Lines{"xxx"});
    EXPECT_EQ(current_window()->point_line, nth(0));
    EXPECT_EQ(current_window()->point_offset, 3);
    // The only line is followed by the header line, which closes the ring.
    EXPECT_EQ(nth(0)->next, main_->header_line);
    // Capacity is rounded up to whole blocks, so three characters already leave room for later
    // typing.
    EXPECT_EQ(nth(0)->capacity % LINE_BLOCK, 0);
    EXPECT_TRUE(main_->flags & BUFFER_CHANGED);
}

// A count of zero succeeds before anything is touched: no first line is made and the buffer is not
// flagged as changed.
TEST_F(LineTest, InsertingNothingAtTheEndMakesNoLine)
{
    ASSERT_EQ(line_insert(0, 'x'), TRUE);
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(main_->flags & BUFFER_CHANGED);
}

TEST_F(LineTest, InsertAtTheEndOfTheBufferWithAnOffsetIsRefused)
{
    // The header line has no text, so offset 0 is the one valid place on it; offset 2 must be
    // refused and must not create a line.
    go(main_->header_line, 2);
    EXPECT_EQ(line_insert(1, 'x'), FALSE);
    EXPECT_TRUE(lines().empty());
}

// Where a mark or another window's point ends after inserting 2 characters at offset 2.
struct InsertCase {
    int32_t before;
    int32_t after;
};

class InsertFollowTest : public TextTest, public testing::WithParamInterface<InsertCase> {};

// Point is at offset 2 and two characters go in. A position at 2 or before stays where it is, and
// one beyond 2 moves by two, as 3 to 5 and 6 to 8. Only the inserting window's own point moves
// from 2 to 4.
TEST_P(InsertFollowTest, MarksAndOtherPointsKeepTheirText)
{
    load({"abcdef"});
    Window* other = add_window(main_);
    Window* cw = current_window();
    other->point_line = nth(0);
    other->point_offset = GetParam().before;
    cw->mark_lines[3] = nth(0);
    cw->mark_offsets[3] = GetParam().before;
    go(0, 2);
    ASSERT_EQ(line_insert(2, 'X'), TRUE);
    EXPECT_EQ(lines(), Lines{"abXXcdef"});
    EXPECT_EQ(cw->point_offset, 4);
    EXPECT_EQ(other->point_offset, GetParam().after);
    EXPECT_EQ(cw->mark_offsets[3], GetParam().after);
    EXPECT_EQ(other->point_line, nth(0));
    EXPECT_EQ(cw->mark_lines[3], nth(0));
}

INSTANTIATE_TEST_SUITE_P(Offsets, InsertFollowTest,
                         testing::Values(InsertCase{0, 0}, InsertCase{2, 2}, InsertCase{3, 5},
                                         InsertCase{6, 8}));

TEST_F(LineTest, GrowingALineMovesEveryReferenceToTheNewCopy)
{
    // The first line has 16 characters and no spare room, so one more forces the move to a line of
    // capacity 32.
    load({"0123456789abcdef", "next"});
    Window* other = add_window(main_);
    other->top_line = other->point_line = nth(0);
    other->point_offset = 10;
    current_window()->mark_lines[9] = nth(0);
    // Offset 16 is the end of the line, a valid position that has to move to 17 with the text.
    current_window()->mark_offsets[9] = 16;
    go(0, 0);
    ASSERT_EQ(line_insert(1, '>'), TRUE);
    // The pointer is fetched again after the insert, since the old line may no longer exist once
    // it has been replaced.
    Line* grown = nth(0);
    EXPECT_EQ(grown->capacity, 32);
    EXPECT_EQ(other->top_line, grown);
    EXPECT_EQ(other->point_line, grown);
    EXPECT_EQ(other->point_offset, 11);
    EXPECT_EQ(current_window()->mark_lines[9], grown);
    EXPECT_EQ(current_window()->mark_offsets[9], 17);
    EXPECT_EQ(lines(), (Lines{">0123456789abcdef", "next"}));
}

// A line grown one byte at a time is copied a number of times that grows
// with the logarithm of its length, wherever the bytes go.
class GrowthTest : public TextTest, public testing::WithParamInterface<const char*> {};

TEST_P(GrowthTest, ALineGrowsGeometrically)
{
    const std::string where = GetParam();
    load({"seed"});
    int copies = 0;
    int32_t capacity = nth(0)->capacity;
    for (int i = 0; i < 4096; ++i) {
        // Both the line and the offset are worked out anew on each pass, because the previous
        // insert may have replaced the line and has made it longer.
        int32_t at = where == "start" ? 0 : where == "middle" ? nth(0)->length / 2 : nth(0)->length;
        go(0, at);
        ASSERT_EQ(line_insert(1, 'x'), TRUE);
        // A change of capacity stands for one copy of the line.
        if (nth(0)->capacity != capacity) {
            ++copies;
            capacity = nth(0)->capacity;
        }
    }
    EXPECT_EQ(nth(0)->length, 4100);
    // Doubling from 4 passes 4100 in eleven steps (4 times 2048 is 8192), so 14 leaves some slack.
    // Growing by a fixed 16 bytes would take 256 copies and fail.
    EXPECT_LE(copies, 14);
    EXPECT_GE(nth(0)->capacity, nth(0)->length);
}

INSTANTIATE_TEST_SUITE_P(Places, GrowthTest, testing::Values("start", "middle", "end"));

// Text with line breaks goes in as inserting and breaking one character
// at a time would leave it: positions at the start stay before it.
struct TextCase {
    const char* text;
    Lines lines;
    int mark_line;       // the mark at offset 0, after
    int other_line;      // another window's point at offset 0, after
    int32_t far_offset;  // the mark first at offset 2, after (on the last line)
};

class InsertTextTest : public TextTest, public testing::WithParamInterface<TextCase> {};

TEST_P(InsertTextTest, PositionsFollowAsByCharacters)
{
    const TextCase& c = GetParam();
    load({"xyz"});
    Window* cw = current_window();
    Window* other = add_window(main_);
    other->top_line = other->point_line = nth(0);
    other->point_offset = 0;
    // Mark 0 sits exactly where the text goes in and mark 1 lies beyond it, so the two show the
    // different rules for positions at the insertion point and after it.
    cw->mark_lines[0] = cw->mark_lines[1] = nth(0);
    cw->mark_offsets[0] = 0;
    cw->mark_offsets[1] = 2;
    go(0, 0);
    std::string text = c.text;
    ASSERT_EQ(line_insert_text(reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int64_t>(text.size())),
              TRUE);
    EXPECT_EQ(lines(), c.lines);
    int last = static_cast<int>(c.lines.size()) - 1;
    EXPECT_EQ(index_of(cw->point_line), last);
    // The old "xyz" always follows the inserted text, so point ends three characters before the
    // end of the last line.
    EXPECT_EQ(cw->point_offset, static_cast<int32_t>(c.lines.back().size()) - 3);
    EXPECT_EQ(index_of(cw->mark_lines[0]), c.mark_line);
    EXPECT_EQ(cw->mark_offsets[0], 0);
    EXPECT_EQ(index_of(other->point_line), c.other_line);
    EXPECT_EQ(other->point_offset, 0);
    EXPECT_EQ(index_of(cw->mark_lines[1]), last);
    EXPECT_EQ(cw->mark_offsets[1], c.far_offset);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InsertTextTest,
    testing::Values(TextCase{"ab\rcd\r", {"ab", "cd", "xyz"}, 0, 0, 2},
                    TextCase{"\r", {"", "xyz"}, 1, 1, 2},
                    TextCase{"\rab\r", {"", "ab", "xyz"}, 1, 1, 2},
                    TextCase{"ab\rcd", {"ab", "cdxyz"}, 0, 0, 4},
                    TextCase{"ab", {"abxyz"}, 0, 0, 4}));

struct NewlineCase {
    int32_t at;        // offset of the line break
    int32_t mark;      // a mark's offset before
    int mark_line;     // its line after
    int32_t mark_after;
};

class NewlineFollowTest : public TextTest, public testing::WithParamInterface<NewlineCase> {};

TEST_P(NewlineFollowTest, PositionsBeforeTheBreakStayOnTheFirstHalf)
{
    const NewlineCase& c = GetParam();
    load({"abcdef"});
    Window* cw = current_window();
    cw->mark_lines[0] = nth(0);
    cw->mark_offsets[0] = c.mark;
    go(0, c.at);
    ASSERT_EQ(line_newline(), TRUE);
    EXPECT_EQ(lines(), (Lines{std::string("abcdef", c.at), std::string("abcdef").substr(c.at)}));
    EXPECT_EQ(index_of(cw->point_line), 1);
    EXPECT_EQ(cw->point_offset, 0);
    EXPECT_EQ(index_of(cw->mark_lines[0]), c.mark_line);
    EXPECT_EQ(cw->mark_offsets[0], c.mark_after);
    // The first half is given just the room its text needs, 0 for a break at the start of the
    // line, so the next insert into it has to grow it.
    EXPECT_EQ(nth(0)->capacity, c.at);
}

INSTANTIATE_TEST_SUITE_P(Offsets, NewlineFollowTest,
                         testing::Values(NewlineCase{0, 0, 1, 0}, NewlineCase{3, 2, 0, 2},
                                         NewlineCase{3, 3, 1, 0}, NewlineCase{3, 6, 1, 3},
                                         NewlineCase{6, 6, 1, 0}));

TEST_F(LineTest, NewlineMovesTheTopLineOfAWindowToTheFirstHalf)
{
    load({"abcdef"});
    Window* other = add_window(main_);
    other->top_line = nth(0);
    go(0, 3);
    ASSERT_EQ(line_newline(), TRUE);
    // If the window's top line stayed with the second half, "abc" would fall above the window and
    // vanish from view.
    EXPECT_EQ(other->top_line, nth(0));
}

TEST_F(LineTest, DeletingAcrossALineBreakKillsTheBreakAsCarriageReturn)
{
    load({"a", "bc"});
    go(0, 0);
    // A line break counts as one character: the three are "a", the break and "b".
    ASSERT_EQ(line_delete(3, true), TRUE);
    EXPECT_EQ(lines(), Lines{"c"});
    EXPECT_EQ(kill_text(), "a\rb");
}

TEST_F(LineTest, DeletingOnAnEmptyLastLineRemovesIt)
{
    load({"ab", ""});
    go(1, 0);
    // With no line after it to join, an empty last line is itself removed, and point moves on to
    // the header line.
    ASSERT_EQ(line_delete(1, false), TRUE);
    EXPECT_EQ(lines(), Lines{"ab"});
    EXPECT_EQ(current_window()->point_line, main_->header_line);
}

TEST_F(LineTest, DeletingAtTheEndOfTheLastLineKeepsTheTextButKillsBreaks)
{
    load({"ab"});
    go(0, 2);
    ASSERT_EQ(line_delete(3, true), TRUE);
    EXPECT_EQ(lines(), Lines{"ab"});
    EXPECT_TRUE(main_->flags & BUFFER_CHANGED);
    // Each of the three counts kills a break although none can be removed, so a later yank would
    // insert three line breaks.
    EXPECT_EQ(kill_text(), "\r\r\r");
}

TEST_F(LineTest, DeletingPastTheEndOfTheBufferFailsAfterDeletingWhatThereIs)
{
    load({"a", ""});
    go(0, 0);
    // Three of the ten are used up: "a", the break after it, and the empty last line, which is
    // killed as a second "\r". Point is then on the header line and the delete fails, but what it
    // removed stays removed and in the kill buffer.
    EXPECT_EQ(line_delete(10, true), FALSE);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(kill_text(), "a\r\r");
}

TEST_F(LineTest, DeletePullsLaterPositionsBackButNotBeforePoint)
{
    load({"abcdefgh"});
    Window* other = add_window(main_);
    Window* cw = current_window();
    other->point_line = nth(0);
    other->point_offset = 3;   // inside the deleted text
    cw->mark_lines[1] = nth(0);
    cw->mark_offsets[1] = 7;   // after it
    cw->mark_lines[2] = nth(0);
    cw->mark_offsets[2] = 1;   // before it
    go(0, 2);
    // Offsets 2 to 4, "cde", go away. The point at 3 was inside and is pulled back to 2, the mark
    // at 7 moves by three to 4, and the mark at 1 does not move.
    ASSERT_EQ(line_delete(3, false), TRUE);
    EXPECT_EQ(lines(), Lines{"abfgh"});
    EXPECT_EQ(other->point_offset, 2);
    EXPECT_EQ(cw->mark_offsets[1], 4);
    EXPECT_EQ(cw->mark_offsets[2], 1);
}

// Joining with room to spare appends in place; without, a new line is made.
class JoinTest : public TextTest, public testing::WithParamInterface<bool> {};

TEST_P(JoinTest, PositionsOnTheNextLineMoveOntoTheJoinedLine)
{
    bool with_room = GetParam();
    load({"abc", "de"});
    if (with_room) {
        go(0, 3);
        ASSERT_EQ(line_insert(1, 'c'), TRUE);   // capacity 16 now
        go(0, 3);
        // Deleting does not give back capacity, so the line is "abc" again but now has room for
        // the two characters of "de".
        ASSERT_EQ(line_delete(1, false), TRUE);
    }
    Line* second = nth(1);
    Window* other = add_window(main_);
    other->top_line = second;
    other->point_line = second;
    other->point_offset = 1;
    current_window()->mark_lines[4] = second;
    current_window()->mark_offsets[4] = 2;
    go(0, 3);
    ASSERT_EQ(line_join(), TRUE);
    EXPECT_EQ(lines(), Lines{"abcde"});
    EXPECT_EQ(other->top_line, nth(0));
    EXPECT_EQ(other->point_line, nth(0));
    // Offsets on the second line grow by the first line's length of 3, so 1 becomes 4 and 2
    // becomes 5.
    EXPECT_EQ(other->point_offset, 4);
    EXPECT_EQ(current_window()->mark_lines[4], nth(0));
    EXPECT_EQ(current_window()->mark_offsets[4], 5);
    EXPECT_EQ(current_window()->point_line, nth(0));
    // Point was at the end of the first line and stays at the seam, in front of the joined text.
    EXPECT_EQ(current_window()->point_offset, 3);
}

INSTANTIATE_TEST_SUITE_P(Room, JoinTest, testing::Bool());

TEST_F(LineTest, JoinAtTheEndOfTheBufferIsRefused)
{
    load({"ab"});
    go(main_->header_line, 0);
    // On the header line there is neither a line to extend nor one to take in, so the join reports
    // failure and changes nothing.
    EXPECT_EQ(line_join(), FALSE);
    EXPECT_EQ(lines(), Lines{"ab"});
}

TEST_F(LineTest, LineFreeMovesSavedPositionsOfUndisplayedBuffers)
{
    Buffer* other = buffer_find("other", true, 0);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(buffer_switch(other), TRUE);
    load({"one", "two"});
    Line* first = nth(other, 0);
    current_window()->mark_lines[5] = first;
    current_window()->mark_offsets[5] = 2;
    go(first, 1);
    // Switching away stores the window's point and marks in the buffer it leaves. No window shows
    // that buffer afterwards, so line_free must correct these saved copies or they would point to
    // a freed line.
    ASSERT_EQ(buffer_switch(main_), TRUE);
    ASSERT_EQ(other->window_count, 0);
    ASSERT_EQ(other->point_line, first);
    line_free(first);
    EXPECT_EQ(lines_of(other), Lines{"two"});
    // Saved positions on the freed line go to the start of the line after it, whatever their
    // offset was.
    EXPECT_EQ(other->point_line, nth(other, 0));
    EXPECT_EQ(other->point_offset, 0);
    EXPECT_EQ(other->mark_lines[5], nth(other, 0));
    EXPECT_EQ(other->mark_offsets[5], 0);
}

TEST_F(LineTest, MarkChangedRedrawsEveryWindowOnTheBuffer)
{
    load({"ab"});
    Window* other = add_window(main_);
    current_window()->flags = other->flags = 0;
    mark_changed(WFEDIT);
    // WFEDIT asks for less than a full redraw, but with a second window on the buffer it is raised
    // to WFHARD for both.
    EXPECT_EQ(current_window()->flags, WFHARD | WFMODE);
    EXPECT_EQ(other->flags, WFHARD | WFMODE);
    current_window()->flags = 0;
    // The second window is still in the list, so this shows that window_count alone decides
    // whether WFEDIT is kept.
    --main_->window_count;   // as if one window only
    mark_changed(WFEDIT);
    EXPECT_EQ(current_window()->flags, WFEDIT);
}

TEST_F(LineTest, CurrentLineTextIsCutAt127)
{
    load({std::string(200, 'q')});
    EXPECT_EQ(std::string(current_line_text()), std::string(127, 'q'));
    // The header line reads as an empty string, not as a null pointer, so callers can use the
    // result at the end of the buffer.
    go(main_->header_line, 0);
    EXPECT_STREQ(current_line_text(), "");
}

struct OverwriteCase {
    const char* line;
    int32_t at;
    const char* result;
};

class OverwriteTest : public TextTest, public testing::WithParamInterface<OverwriteCase> {};

// With tab stops every eight columns, the tab in "abc\tx" covers columns 3 to 7, so "Z" takes
// column 3 and the tab still fills the rest. In "abcdefg\tx" the tab covers column 7 alone and is
// replaced. At the end of the line the character is appended.
TEST_P(OverwriteTest, TabsAreKeptExceptInTheirLastColumn)
{
    load({GetParam().line});
    go(0, GetParam().at);
    ASSERT_EQ(line_overwrite_string("Z"), TRUE);
    EXPECT_EQ(lines(), Lines{GetParam().result});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverwriteTest,
    testing::Values(OverwriteCase{"abc\tx", 3, "abcZ\tx"}, OverwriteCase{"abcdefg\tx", 7, "abcdefgZx"},
                    OverwriteCase{"abc", 1, "aZc"}, OverwriteCase{"abc", 3, "abcZ"}));

TEST_F(LineTest, InsertStringBreaksLinesAtCarriageReturns)
{
    ASSERT_EQ(line_insert_string("ab\rcd"), TRUE);
    EXPECT_EQ(lines(), (Lines{"ab", "cd"}));
    // A null string counts as nothing to insert and succeeds.
    EXPECT_EQ(line_insert_string(nullptr), TRUE);
}

using Primitive = Status (*)();

// The parameter is a plain function pointer, which works because the lambdas in the list below
// capture nothing.
class ViewModeTest : public TextTest, public testing::WithParamInterface<Primitive> {};

TEST_P(ViewModeTest, EveryChangeIsRefused)
{
    load({"ab", "cd"});
    go(0, 1);
    // View mode is set only after the text is loaded, as from here on changes to the buffer are
    // refused.
    main_->modes |= MODE_VIEW;
    EXPECT_EQ(GetParam()(), FALSE);
    EXPECT_EQ(lines(), (Lines{"ab", "cd"}));
    EXPECT_FALSE(main_->flags & BUFFER_CHANGED);
}

// Yank is refused here even with nothing killed, though on a writable buffer an empty kill buffer
// yanks with success, so the mode is checked before the kill buffer's content.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ViewModeTest,
    testing::Values([] { return line_insert(1, 'x'); }, [] { return line_newline(); },
                    [] { return line_delete(1, false); }, [] { return line_join(); },
                    [] { return line_overwrite('x'); }, [] { return yank(FALSE, 1); }));

} // namespace
} // namespace text_test
