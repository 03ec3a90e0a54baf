/*
 * Types the shell commands as a user would, with ^M ending a prompt, and checks the text, the
 * flags and the files left behind. ^X# sends the buffer through a command and puts the output in
 * its place, ^X@ shows the output in a buffer named command, and ^X$ runs a program. The fixture
 * gives a test its own TMP, which is what lets leftovers count files. The children are real, so
 * sort, uniq, tr and the like must be installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>
#include <unistd.h>

#include "support/shell_fixture.h"
#include "command/command_loop.h"
#include "system/spawn.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

namespace fs = std::filesystem;

class ShellCommandsTest : public ShellEditorTest {
protected:
    // What is left in the private directory of the temporary files.
    int leftovers() const
    {
        int n = 0;
        // Looks one level down: a directory made under TMP may itself remain, and only what is in
        // it counts. A plain file directly in tmp would make the inner iterator throw.
        for (const auto& dir : fs::directory_iterator(tmp))
            for (const auto& entry : fs::directory_iterator(dir.path())) {
                (void)entry;
                ++n;
            }
        return n;
    }
};

TEST_F(ShellCommandsTest, FilterReplacesTextKeepsNameAndMarksChanged)
{
    load_buffer("pear\napple\nfig");
    current_buffer()->file_name = "fruit.txt";
    // Cleared so that the flag checked below can only have been set by the filter.
    current_buffer()->flags &= ~BUFFER_CHANGED;
    type("^X#sort^M");
    EXPECT_EQ(buffer_text(), "apple\nfig\npear");
    EXPECT_EQ(current_buffer()->file_name, "fruit.txt");
    EXPECT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(ShellCommandsTest, FailedFilterKeepsTheText)
{
    // Three kinds of failure: a nonzero exit straight away, a name the shell cannot find, and a
    // command that reads all its input before it fails.
    for (const char* command : {"false", "no-such-program-ovrel", "cat >/dev/null; exit 2"}) {
        load_buffer("one\ntwo");
        current_buffer()->file_name = "keep.txt";
        current_buffer()->flags &= ~BUFFER_CHANGED;
        type(std::string("^X#") + command + "^M");
        EXPECT_EQ(buffer_text(), "one\ntwo") << command;
        EXPECT_EQ(current_buffer()->file_name, "keep.txt") << command;
        EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED) << command;
        EXPECT_EQ(leftovers(), 0) << command;
    }
}

TEST_F(ShellCommandsTest, FilterOfAChangedBufferThatFailsStaysChanged)
{
    load_buffer("draft\n");
    current_buffer()->flags |= BUFFER_CHANGED;
    // Failure must not clear the flag either, or the draft would pass for saved text.
    type("^X#false^M");
    EXPECT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
}

TEST_F(ShellCommandsTest, FilterRefusesAViewBuffer)
{
    load_buffer("b\na");
    current_buffer()->modes |= MODE_VIEW;
    type("^X#");   // refused before it asks for a command
    EXPECT_EQ(buffer_text(), "b\na");
}

TEST_F(ShellCommandsTest, FilterSeesClearTextOfACryptBuffer)
{
    load_buffer("b\na");
    Buffer* b = current_buffer();
    b->modes |= MODE_CRYPT;
    std::strcpy(b->key, "k");
    // Sorting encrypted bytes would not give back these two lines in order, so the result shows
    // that the child read clear text.
    type("^X#sort^M");
    EXPECT_EQ(buffer_text(), "a\nb");
    EXPECT_TRUE(b->modes & MODE_CRYPT);
}

TEST_F(ShellCommandsTest, QuotesInTheTemporaryDirectoryRunNothing)
{
    // If this name reached a shell unquoted, the semicolon or the $( ) would run touch. The
    // relative names would then appear in the working directory, so that is searched as well as
    // tmp.
    fs::path evil = tmp / "a b'c;touch PWNED;\"$(touch PWNED2)";
    fs::create_directories(evil);
    setenv("TMP", evil.c_str(), 1);
    load_buffer("z\ny");
    type("^X#sort^M");
    EXPECT_EQ(buffer_text(), "y\nz");
    EXPECT_FALSE(fs::exists("PWNED"));
    EXPECT_FALSE(fs::exists("PWNED2"));
    EXPECT_FALSE(fs::exists(tmp / "PWNED"));
}

TEST_F(ShellCommandsTest, PipeShowsOutputInAViewBufferAndReplacesIt)
{
    type("^X@echo first^M");
    Buffer* out = buffer_find("command", false, 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(current_buffer(), out);
    EXPECT_TRUE(out->modes & MODE_VIEW);
    EXPECT_EQ(buffer_text(), "first");
    EXPECT_EQ(leftovers(), 0);

    type("^XO");   // back to the other window, so the old output can go
    type("^X@echo second^M");
    // Looked up afresh, because the second command may have deleted the buffer the old pointer
    // refers to.
    out = buffer_find("command", false, 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(current_buffer(), out);
    EXPECT_EQ(buffer_text(), "second");
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(ShellCommandsTest, RestrictedModeRefusesAllFiveBeforeAsking)
{
    set_restricted_mode(true);
    load_buffer("b\na");
    for (const char* keys : {"^XC", "^X!", "^X$", "^X@", "^X#"}) {
        type(keys);   // a prompt would find no answer and fail the test
        EXPECT_EQ(buffer_text(), "b\na") << keys;
    }
    // Also shows that the refused ^X@ left no output buffer behind.
    EXPECT_EQ(buffer_find("command", false, 0), nullptr);
}

TEST_F(ShellCommandsTest, ProgramResults)
{
    type("^X$sh -c \"exit 3\"^M ");   // the key after the pause text
    EXPECT_EQ(last_program_result(), 3);
    // Nothing is started for a name that is not found, so the 3 from the command before stays.
    type("^X$no-such-program-ovrel^M ");
    EXPECT_EQ(last_program_result(), 3);
}

// The whole command line, not only its last command, reads the buffer and
// writes the output: lists, pipelines and comments work as in the shell.
struct WholeCommandCase {
    const char* name;
    const char* keys;     // the command typed, Enter included
    const char* before;   // the buffer's text
    const char* after;    // the text of the current buffer at the end
};

class WholeCommand : public ShellCommandsTest, public testing::WithParamInterface<WholeCommandCase> {};

TEST_P(WholeCommand, GetsTheInputAndTheOutput)
{
    const WholeCommandCase& c = GetParam();
    load_buffer(c.before);
    type(c.keys);
    // For the pipe cases the current buffer is by now the output buffer, not the one that was
    // loaded.
    EXPECT_EQ(buffer_text(), c.after);
    EXPECT_EQ(leftovers(), 0);
}

// In filter_pipeline the lines b, a, b sort to a, b, b and uniq drops the repeat. In filter_list a
// redirection tied to the last command alone would catch only "end" and lose x and y. In the
// comment cases anything added on the same line after the command would become part of the
// comment.
const WholeCommandCase kWholeCommands[] = {
    {"filter_pipeline", "^X#sort | uniq^M", "b\na\nb", "a\nb"},
    {"filter_list", "^X#cat; echo end^M", "x\ny", "x\ny\nend"},
    {"filter_comment", "^X#tr q Q # the first letter^M", "quiet", "Quiet"},
    {"filter_subshell", "^X#(sort -r) 2>/dev/null^M", "a\nb", "b\na"},
    {"pipe_list", "^X@echo A; echo B^M", "", "A\nB"},
    {"pipe_comment", "^X@echo hi # note^M", "", "hi"},
    {"pipe_pipeline", "^X@printf 'b\\na\\n' | sort^M", "", "a\nb"},
};

INSTANTIATE_TEST_SUITE_P(Shell, WholeCommand, testing::ValuesIn(kWholeCommands),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
