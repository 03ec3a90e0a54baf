/*
 * Checks what restricted mode refuses and what it still allows, by running command lines as text
 * and then looking at the buffer and the disk. The fixture gives the current buffer a file of its
 * own and changed text before it turns the mode on. The tests then try to point the buffer at
 * another file, take another buffer's name or execute a command file. The last test uses the plain
 * editor fixture, to show that the same file name assignment works when the mode is off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command/command_loop.h"
#include "files/temp_dir.h"
#include "macro/command_line.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"

namespace {

// A restricted editor whose buffer came from the command line: the user
// must not be able to make save-file write anything but that file.
class RestrictedTest : public EditorTest {
protected:
    TempDir dir;
    std::string own = dir.file("own.txt");
    std::string elsewhere = dir.file("elsewhere.txt");

    void SetUp() override
    {
        EditorTest::SetUp();
        // The old contents differ from the buffer's text, so a later read of "edited" proves that
        // save-file really wrote.
        write_bytes(own, "own text\n");
        Buffer* b = current_buffer();
        b->file_name = own;
        load_buffer("edited");
        b->flags |= BUFFER_CHANGED;
        b->lf_line_ends = true;
        // Turned on last, once the buffer already has its file name, as after a start from the
        // command line.
        set_restricted_mode(true);
    }
};

// One attempt to rename the buffer's file; line builds the command around a path that is known
// only when the test runs.
struct Escape {
    const char* name;
    std::string (*line)(const std::string& elsewhere);
};

void PrintTo(const Escape& e, std::ostream* out) { *out << e.name; }

// The first row gives the path as a literal, the second as the result of &cat, so the refusal has
// to hold for a computed value too.
const Escape kEscapes[] = {
    {"SetFileName", [](const std::string& p) { return "set $cfname \"" + p + "\""; }},
    {"FileNameThroughAnExpression", [](const std::string& p) { return "set $cfname &cat \"" + p + "\" \"\""; }},
};

class RestrictedEscapeTest : public RestrictedTest, public testing::WithParamInterface<Escape> {};

TEST_P(RestrictedEscapeTest, SaveStillWritesOnlyTheOwnFile)
{
    EXPECT_NE(execute_command_text(GetParam().line(elsewhere).c_str()), TRUE);
    EXPECT_EQ(current_buffer()->file_name, own);
    // The save must succeed: a refused rename that also blocked saving would leave elsewhere
    // absent and prove little.
    EXPECT_EQ(execute_command_text("save-file"), TRUE);
    EXPECT_EQ(read_bytes(own), "edited\n");
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

INSTANTIATE_TEST_SUITE_P(Restricted, RestrictedEscapeTest, testing::ValuesIn(kEscapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestrictedTest, BufferCannotTakeAnotherFilesBufferName)
{
    // The second argument is true so that the buffer is created; the name "other" is then in use
    // and tied to a file the user may not write.
    Buffer* other = buffer_find("other", true, 0);
    ASSERT_NE(other, nullptr);
    other->file_name = elsewhere;
    EXPECT_NE(execute_command_text("set $cbufname \"other\""), TRUE);
    EXPECT_STRNE(current_buffer()->name, "other");
    // A free name is still allowed.
    EXPECT_EQ(execute_command_text("set $cbufname \"fresh\""), TRUE);
    EXPECT_STREQ(current_buffer()->name, "fresh");
}

TEST_F(RestrictedTest, ExecuteFileReadsNothing)
{
    write_bytes(dir.file("cmds"), "insert-string \"RAN\"\n");
    EXPECT_NE(execute_command_text(("execute-file " + dir.file("cmds")).c_str()), TRUE);
    // The command file would insert RAN into the current buffer, so its absence shows that no line
    // of it ran.
    EXPECT_EQ(buffer_text().find("RAN"), std::string::npos);
}

TEST_F(EditorTest, UnrestrictedFileNameIsKeptWhole)
{
    std::string longer(100, 'n');   // past the old 79-character cut
    ASSERT_EQ(execute_command_text(("set $cfname \"/tmp/" + longer + "\"").c_str()), TRUE);
    EXPECT_EQ(current_buffer()->file_name, "/tmp/" + longer);
}

} // namespace
