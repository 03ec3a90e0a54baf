// The file commands as typed: their prompts, questions and what they leave
// in the buffer's name, flags and modes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>

#include "files/temp_dir.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

// Typed letters stay Latin.
class FileKeys : public LatinEditorTest {
protected:
    void SetUp() override
    {
        LatinEditorTest::SetUp();
        ASSERT_FALSE(dir.path().empty());
        ASSERT_TRUE(here.ok());
    }
    // A name in the test's directory, as typed.
    static std::string file(const std::string& name) { return "./" + name; }
    TempDir dir;
    WorkingDirectory here{dir.path()};
};

TEST_F(FileKeys, ViewFileGivesTheNewBufferViewMode)
{
    const std::string f = file("seen.txt");
    write_bytes(f, "look\r\n");
    type("^X^V" + f + "^M");
    Buffer* b = current_buffer();
    ASSERT_STREQ(b->name, "seen.txt");
    EXPECT_TRUE(b->modes & MODE_VIEW);
    EXPECT_EQ(buffer_text(), "look");
    type("x");   // refused in VIEW mode
    EXPECT_EQ(buffer_text(), "look");
}

TEST_F(FileKeys, WriteFileNamesTheBufferAndClearsTheChangedFlag)
{
    const std::string f = file("out.txt");
    type("hello");
    ASSERT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    type("^X^W" + f + "^M");
    EXPECT_EQ(read_bytes(f), "hello\r\n");
    EXPECT_EQ(current_buffer()->file_name, f);
    EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED);
}

TEST_F(FileKeys, ChangeFileNameClearsViewModeAndAnEmptyAnswerClearsTheName)
{
    current_buffer()->modes |= MODE_VIEW;
    type("^XN" + file("n.txt") + "^M");
    EXPECT_EQ(current_buffer()->file_name, file("n.txt"));
    EXPECT_FALSE(current_buffer()->modes & MODE_VIEW);
    type("^XN^M");
    EXPECT_EQ(current_buffer()->file_name, "");
    type("^XNother^G");   // an aborted answer keeps the name
    EXPECT_EQ(current_buffer()->file_name, "");
}

TEST_F(FileKeys, SaveWithoutAFileNameFailsAndKeepsTheChange)
{
    type("text^X^S");
    EXPECT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    EXPECT_EQ(current_buffer()->file_name, "");
}

struct NarrowCase {
    const char* name;
    const char* answer;
    const char* on_disk;
    bool changed;
};
class SaveNarrowed : public FileKeys, public testing::WithParamInterface<NarrowCase> {};

// Saving a narrowed buffer writes only what is visible, so it asks first.
TEST_P(SaveNarrowed, AsksBeforeWritingOnlyTheVisibleLines)
{
    const std::string f = file("whole.txt");
    write_bytes(f, "1\r\n2\r\n3\r\n");
    type("^X^F" + f + "^M");
    type("^N");
    type("M- ");
    type("^N^X<");
    ASSERT_EQ(buffer_text(), "2");
    type("^Ex");
    type(std::string("^X^S") + GetParam().answer);
    EXPECT_EQ(read_bytes(f), GetParam().on_disk);
    EXPECT_EQ((current_buffer()->flags & BUFFER_CHANGED) != 0, GetParam().changed);
}

// write-file of a narrowed buffer asks the same question: writing only the
// visible lines and calling the buffer saved would lose the hidden ones.
TEST_P(SaveNarrowed, WriteFileAsksToo)
{
    const std::string f = file("whole.txt");
    const std::string other = file("part.txt");
    write_bytes(f, "1\r\n2\r\n3\r\n");
    type("^X^F" + f + "^M");
    type("^N");
    type("M- ");
    type("^N^X<");
    type("^Ex");
    type("^X^W" + other + "^M" + GetParam().answer);
    EXPECT_EQ(read_bytes(other), GetParam().answer[0] == 'y' ? "2x\r\n" : "");
    EXPECT_EQ(current_buffer()->file_name, GetParam().answer[0] == 'y' ? other : f);
    EXPECT_EQ((current_buffer()->flags & BUFFER_CHANGED) != 0, GetParam().changed);
    EXPECT_EQ(read_bytes(f), "1\r\n2\r\n3\r\n");
}

INSTANTIATE_TEST_SUITE_P(Files, SaveNarrowed,
                         testing::Values(NarrowCase{"No", "n", "1\r\n2\r\n3\r\n", true},
                                         NarrowCase{"Yes", "y", "2x\r\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Names far beyond the old 79 characters are typed, stored and used whole.
TEST_F(FileKeys, LongFileNamesAreKeptWhole)
{
    const std::string deep = file(std::string(120, 'd'));
    ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
    const std::string f = deep + "/" + std::string(100, 'n') + ".txt";
    ASSERT_GT(f.size(), 200u);
    type("long");
    type("^X^W" + f + "^M");
    EXPECT_EQ(current_buffer()->file_name, f);
    EXPECT_EQ(read_bytes(f), "long\r\n");
    type("^XBother^M");
    type("^X^F" + f + "^M");
    EXPECT_EQ(current_buffer()->file_name, f);
    EXPECT_EQ(buffer_text(), "long");
}

}  // namespace
