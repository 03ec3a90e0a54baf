// Command files: run, then removed when they succeed and kept, with point
// on the failing line, when they fail.
#include <gtest/gtest.h>

#include <string>

#include "files/temp_dir.h"
#include "macro/command_line.h"
#include "macro/variables.h"
#include "support/editor_fixture.h"
#include "support/hand_built.h"
#include "text/buffer.h"

namespace {

class CommandFile : public EditorTest {
protected:
    TempDir dir;

    static Buffer* buffer_named(const char* name) { return buffer_find(name, false, 0); }

    static int line_of_point(Buffer* b) { return line_index(b, b->point_line); }
};

TEST_F(CommandFile, SuccessfulFileRunsAndLeavesNoBuffer)
{
    std::string path = dir.file("good.cmd");
    write_bytes(path, "set %a 1\r\n; a comment\r\nset %b &add %a 1\r\n");
    ASSERT_EQ(execute_command_file(path.c_str()), TRUE);
    EXPECT_EQ(read_user_variable("b"), std::string("2"));
    EXPECT_EQ(buffer_named("good.cmd"), nullptr);
}

TEST_F(CommandFile, FailingFileKeepsItsBufferAtTheFailingLine)
{
    std::string path = dir.file("bad.cmd");
    write_bytes(path, "set %a 1\r\nno-such-command\r\nset %a 2\r\n");
    EXPECT_EQ(execute_command_file(path.c_str()), FALSE);
    EXPECT_EQ(read_user_variable("a"), std::string("1"));
    Buffer* kept = buffer_named("bad.cmd");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(line_of_point(kept), 1);
    EXPECT_TRUE(kept->modes & MODE_VIEW);
}

TEST_F(CommandFile, MissingFileInsideAMacroFailsQuietly)
{
    EXPECT_EQ(execute_command_text("execute-file no-such-file.cmd"), FALSE);
}


// !force sets a line's failure aside: the next line runs, and $status tells
// what the forced command gave. Only a plain failing line ends the file.
struct ForceCase {
    const char* name;
    const char* file;
    Status status;
    const char* after;   // %a at the end
    const char* seen;    // %s at the end
};

class ForcedLines : public CommandFile, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForcedLines, RunOnOrStop)
{
    const ForceCase& c = GetParam();
    std::string path = dir.file("forced.cmd");
    write_bytes(path, c.file);
    EXPECT_EQ(execute_command_file(path.c_str()), c.status);
    EXPECT_EQ(read_user_variable("a"), std::string(c.after));
    EXPECT_EQ(read_user_variable("s"), std::string(c.seen));
}

const ForceCase kForceCases[] = {
    {"forced_abort_runs_on", "set %a 1\r\n!force abort-command\r\nset %s $status\r\nset %a 2\r\n", TRUE,
     "2", "TRUE"},
    {"forced_abort_twice", "!force abort-command\r\n!force abort-command\r\nset %s $status\r\nset %a 3\r\n",
     TRUE, "3", "TRUE"},
    {"forced_failure_runs_on", "!force search-forward zzzz\r\nset %s $status\r\nset %a 4\r\n", TRUE, "4",
     "FALSE"},
    {"plain_abort_stops", "set %a 1\r\nset %s x\r\nabort-command\r\nset %a 2\r\n", ABORT, "1", "x"},
};

INSTANTIATE_TEST_SUITE_P(Force, ForcedLines, testing::ValuesIn(kForceCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
