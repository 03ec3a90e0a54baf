// Names that commands read from a command line (files, buffers, commands)
// may be written in double quotes, so that a name can hold a blank.
#include <gtest/gtest.h>

#include <string>

#include "files/temp_dir.h"
#include "macro/command_line.h"
#include "macro/variables.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"

namespace {

class QuotedNames : public EditorTest {};

TEST_F(QuotedNames, FileNameWithABlankInQuotes)
{
    TempDir dir;
    const std::string path = dir.file("my notes.txt");
    write_bytes(path, "inside\r\n");
    const std::string line = "find-file \"" + path + "\"";
    EXPECT_EQ(execute_command_text(line.c_str()), TRUE);
    EXPECT_EQ(current_buffer()->file_name, path);
    EXPECT_EQ(buffer_text(), "inside");
}

TEST_F(QuotedNames, PlainAndQuotedNamesAgree)
{
    ASSERT_NE(buffer_find("[p]", true, BUFFER_INVISIBLE), nullptr);
    for (const char* line : {"execute-buffer [p]", "execute-buffer \"[p]\""})
        EXPECT_EQ(execute_command_text(line), TRUE) << line;
    for (const char* line : {"execute-named-command \"beginning-of-line\""})
        EXPECT_EQ(execute_command_text(line), TRUE) << line;
}

TEST_F(QuotedNames, EmptyQuotesAreNoName)
{
    EXPECT_NE(execute_command_text("select-buffer \"\""), TRUE);
    EXPECT_EQ(buffer_find("\"", false, 0), nullptr);
}

} // namespace
