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

} // namespace
