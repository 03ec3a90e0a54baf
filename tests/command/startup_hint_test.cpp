// At start the message line names the help key when the start-up file
// asks for the hint and leaves the line empty.
#include "support/editor_fixture.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "command/options.h"
#include "files/temp_dir.h"
#include "macro/command_line.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"

namespace {

// HOME points at a temporary directory for the length of each test, so process_command_line finds
// the start-up file that start() wrote and not the user's own.
class StartupHint : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The value is copied into a string before setenv replaces it, since the pointer from
        // getenv may not outlive that call. With HOME unset the optional stays empty, and TearDown
        // unsets the variable again.
        if (const char* home = std::getenv("HOME"))
            saved_home_ = home;
        ::setenv("HOME", dir_.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (saved_home_)
            ::setenv("HOME", saved_home_->c_str(), 1);
        else
            ::unsetenv("HOME");
        EditorTest::TearDown();
    }
    // Starts the editor with this start-up file in HOME.
    void start(const std::string& startup)
    {
        write_bytes(dir_.file("divivovo.rc"), startup);
        // argv takes writable char pointers, hence a named string instead of a literal; a count of
        // 1 means no file to open.
        std::string name = "ovrelwrite";
        char* argv[] = {name.data(), nullptr};
        process_command_line(1, argv);
    }
    std::string hint(const char* key) const
    {
        std::string format = msg(Msg::StartupHint);
        // Swaps the two characters of "%s" for the key; a format without "%s" would make replace
        // throw std::out_of_range.
        return format.replace(format.find("%s"), 2, key);
    }

private:
    TempDir dir_;
    std::optional<std::string> saved_home_;
};

TEST_F(StartupHint, NamesTheHelpKey)
{
    start("set $helphint TRUE\n");
    EXPECT_EQ(host.row_text(24), hint("M-?"));
}

TEST_F(StartupHint, NamesTheKeyTheStartUpFileMovedHelpTo)
{
    // M-? is given to another command first, leaving FN1 as the key to name.
    start("set $helphint TRUE\nbind-to-key beginning-of-line M-?\nbind-to-key help FN1\n");
    EXPECT_EQ(host.row_text(24), hint("FN1"));
}

TEST_F(StartupHint, OffInABareEditor)
{
    start("");
    EXPECT_EQ(host.row_text(24).find(hint("M-?")), std::string::npos) << host.row_text(24);
}

TEST_F(StartupHint, AMessageOfTheStartUpFileStays)
{
    start("set $helphint TRUE\nupdate-screen\nwrite-message \"hello\"\n");
    EXPECT_EQ(host.row_text(24).find(hint("M-?")), std::string::npos) << host.row_text(24);
}

} // namespace
