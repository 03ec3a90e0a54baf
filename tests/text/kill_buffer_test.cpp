/*
 * Tests that drive the kill buffer from both ends: text enters through kill_append or through
 * line_delete with its kill argument true, and yank puts it back at point. Line breaks travel
 * through the buffer as carriage returns, so the checks compare kill_text with "\r" inside and the
 * buffer's lines after the yank. The tests share g_editor.text and the current window, which the
 * fixture sets up, and place point with go before every kill or yank whose position matters.
 * insert_space is checked here too.
 */
#include "command/commands.h"
#include "text/kill_buffer.h"

#include <string>
#include <vector>

#include "text_fixture.h"

namespace text_test {
namespace {

using KillTest = TextTest;
using Lines = std::vector<std::string>;

TEST_F(KillTest, AppendFillsChunksOf250)
{
    EXPECT_EQ(chunk_count(), 0);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(kill_append('a'), TRUE);
    // A full chunk alone does not start another; the 251st byte does.
    EXPECT_EQ(chunk_count(), 1);
    ASSERT_EQ(kill_append('b'), TRUE);
    EXPECT_EQ(chunk_count(), 2);
    // kill_used counts the bytes in the last chunk only, so after 251 appends it is 1 and not 251.
    EXPECT_EQ(g_editor.text.kill_used, 1);
    EXPECT_EQ(kill_text(), std::string(250, 'a') + "b");
    kill_clear();
    EXPECT_EQ(chunk_count(), 0);
    // With no chunks left kill_used reads as a full block, not as 0, so code that tests for room
    // must not take it for a byte total.
    EXPECT_EQ(g_editor.text.kill_used, KILL_BLOCK);
    EXPECT_EQ(kill_text(), "");
}

TEST_F(KillTest, Killing251CharactersMakesTwoChunksAndYankRestoresThem)
{
    std::string text;
    for (int i = 0; i < 251; ++i)
        text += static_cast<char>('a' + i % 26);
    load({text});
    go(0, 0);
    ASSERT_EQ(line_delete(251, true), TRUE);
    EXPECT_EQ(lines(), Lines{""});
    EXPECT_EQ(chunk_count(), 2);
    ASSERT_EQ(yank(FALSE, 1), TRUE);
    EXPECT_EQ(lines(), Lines{text});
    EXPECT_EQ(current_window()->point_offset, 251);
}

// 40000 is past 32767, so an offset or length held in 16 signed bits anywhere on the way would
// show up here.
TEST_F(KillTest, A40000ByteLineSurvivesInsertKillAndYank)
{
    std::string text;
    // The bytes run from 0x80 to 0xE3 (0x80 + 99): none is zero, which would end the C string
    // early, and all are negative where char is signed.
    for (int i = 0; i < 40000; ++i)
        text += static_cast<char>(0x80 + i % 100);
    ASSERT_EQ(line_insert_string(text.c_str()), TRUE);
    EXPECT_EQ(current_window()->point_offset, 40000);
    go(0, 0);
    ASSERT_EQ(line_delete(40000, true), TRUE);
    EXPECT_EQ(kill_size(), 40000);
    EXPECT_EQ(kill_text(), text);
    ASSERT_EQ(yank(FALSE, 2), TRUE);
    EXPECT_EQ(lines(), Lines{text + text});
}

TEST_F(KillTest, YankInsertsLineBreaksAndCanBeRepeated)
{
    load({"ab", "cd"});
    go(0, 1);
    ASSERT_EQ(line_delete(3, true), TRUE);   // "b", break, "c"
    EXPECT_EQ(lines(), Lines{"ad"});
    ASSERT_EQ(yank(FALSE, 1), TRUE);
    // The first yank of "b\rc" into "ad" at offset 1 gives "ab", "cd" with point after the "c".
    // The second goes in at that spot, so "c" gains "b" and the new last line is "cd".
    ASSERT_EQ(yank(FALSE, 1), TRUE);
    EXPECT_EQ(lines(), (Lines{"ab", "cb", "cd"}));
    EXPECT_EQ(kill_text(), "b\rc");
}

// Lines whose breaks fall before, on and after the edges of the kill
// buffer's chunks: killed in one go and yanked into the middle of a line,
// the text comes back whole and point ends after it.
struct ChunkEdgeCase {
    std::vector<int> lengths;   // the killed lines' lengths
};

class ChunkEdgeTest : public TextTest, public testing::WithParamInterface<ChunkEdgeCase> {};

TEST_P(ChunkEdgeTest, KillAndYankKeepEveryLine)
{
    Lines killed;
    std::string joined;
    for (size_t i = 0; i < GetParam().lengths.size(); ++i) {
        // Neighbouring lines get different letters, so text that lands on the wrong line changes
        // the result even where the lengths agree.
        killed.push_back(std::string(static_cast<size_t>(GetParam().lengths[i]),
                                     static_cast<char>('a' + i % 26)));
        joined += killed.back() + "\r";
    }
    Lines with_tail = killed;
    with_tail.push_back("tail");
    load(with_tail);
    go(0, 0);
    // The count includes one for each line break, so the kill ends exactly at the start of "tail".
    ASSERT_EQ(line_delete(static_cast<int32_t>(joined.size()), true), TRUE);
    EXPECT_EQ(kill_text(), joined);
    EXPECT_EQ(lines(), Lines{"tail"});
    // Yanking between "ta" and "il" shows both seams: "ta" joins the first killed line, and the
    // last break leaves "il" on a line of its own with point at its start.
    go(0, 2);
    ASSERT_EQ(yank(FALSE, 1), TRUE);
    Lines want = killed;
    want.front() = "ta" + want.front();
    want.push_back("il");
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(index_of(current_window()->point_line), static_cast<int>(killed.size()));
    EXPECT_EQ(current_window()->point_offset, 0);
}

// With chunks of 250, length 249 puts the break in a chunk's last byte and 250 puts it first in
// the next chunk. 248 followed by an empty line makes bytes 249 and 250 both breaks. 1000 fills
// four chunks before its break, and the six lines of 100 have the chunk edges inside their text.
INSTANTIATE_TEST_SUITE_P(
    Edges, ChunkEdgeTest,
    testing::Values(ChunkEdgeCase{{249, 3}}, ChunkEdgeCase{{250, 3}}, ChunkEdgeCase{{248, 0, 5}},
                    ChunkEdgeCase{{0, 0, 0}}, ChunkEdgeCase{{1000, 1, 499}},
                    ChunkEdgeCase{{100, 100, 100, 100, 100, 100}}));

struct YankCountCase {
    int count;
    Status status;
    const char* result;
};

class YankCountTest : public TextTest, public testing::WithParamInterface<YankCountCase> {};

TEST_P(YankCountTest, CountDecidesHowOften)
{
    load({"x"});
    ASSERT_EQ(kill_append('y'), TRUE);
    go(0, 1);
    EXPECT_EQ(yank(TRUE, GetParam().count), GetParam().status);
    EXPECT_EQ(lines(), Lines{GetParam().result});
}

// A count of 0 is a success that inserts nothing, while a negative count is refused and leaves the
// line alone.
INSTANTIATE_TEST_SUITE_P(Counts, YankCountTest,
                         testing::Values(YankCountCase{0, TRUE, "x"}, YankCountCase{-1, FALSE, "x"},
                                         YankCountCase{3, TRUE, "xyyy"}));

TEST_F(KillTest, YankOfAnEmptyKillBufferSucceeds)
{
    EXPECT_EQ(yank(FALSE, 1), TRUE);
    // Nothing was loaded, so a yank that inserts no text must not create a first line either.
    EXPECT_TRUE(lines().empty());
}

TEST_F(KillTest, InsertSpaceInsertsCountSpaces)
{
    load({"ab"});
    go(0, 1);
    (void)insert_space(TRUE, 3);
    EXPECT_EQ(lines(), Lines{"a   b"});
    EXPECT_EQ(insert_space(TRUE, -1), FALSE);
    EXPECT_EQ(lines(), Lines{"a   b"});
}

} // namespace
} // namespace text_test
