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
    EXPECT_EQ(chunk_count(), 1);
    ASSERT_EQ(kill_append('b'), TRUE);
    EXPECT_EQ(chunk_count(), 2);
    EXPECT_EQ(g_editor.text.kill_used, 1);
    EXPECT_EQ(kill_text(), std::string(250, 'a') + "b");
    kill_clear();
    EXPECT_EQ(chunk_count(), 0);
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

TEST_F(KillTest, A40000ByteLineSurvivesInsertKillAndYank)
{
    std::string text;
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
    ASSERT_EQ(yank(FALSE, 1), TRUE);
    EXPECT_EQ(lines(), (Lines{"ab", "cb", "cd"}));
    EXPECT_EQ(kill_text(), "b\rc");
}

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

INSTANTIATE_TEST_SUITE_P(Counts, YankCountTest,
                         testing::Values(YankCountCase{0, TRUE, "x"}, YankCountCase{-1, FALSE, "x"},
                                         YankCountCase{3, TRUE, "xyyy"}));

TEST_F(KillTest, YankOfAnEmptyKillBufferSucceeds)
{
    EXPECT_EQ(yank(FALSE, 1), TRUE);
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
