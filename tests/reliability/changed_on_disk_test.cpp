/*
 * Checks that a save asks first when the file on disk is no longer the one that was read, and what
 * each answer does. A test reads the file into the editor, changes it behind the editor's back and
 * then types keys as a user would, with y or n after ^X^S as the answer. The outcome is read from
 * the bytes on disk and from BUFFER_CHANGED, which a completed save clears.
 */
#include "files/disk_identity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"

namespace {

struct OutsideChange {
    const char* name;
    std::function<void(const std::string& path, const TempDir& dir)> change;
    const char* outside_text;   // the file after the change
};

const OutsideChange kChanges[] = {
    {"Appended", [](const std::string& p, const TempDir&) { write_bytes(p, "disk one\nmore\n"); },
     "disk one\nmore\n"},
    {"ReplacedByRename",
     [](const std::string& p, const TempDir& d) {
         // Same size: only the inode tells.
         write_bytes(d.file("other"), "DISK ONE\n");
         // The rename also uses up "other", so the directory listing checked later still holds
         // f.txt alone.
         ASSERT_EQ(std::rename(d.file("other").c_str(), p.c_str()), 0);
     },
     "DISK ONE\n"},
};

void PrintTo(const OutsideChange& c, std::ostream* out) { *out << c.name; }

// EditorTest already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test.
class ChangedOnDiskTest : public EditorTest, public testing::WithParamInterface<OutsideChange> {
protected:
    TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::string path = dir.file("f.txt");

    void open_and_edit()
    {
        write_bytes(path, "disk one\n");
        ASSERT_EQ(find_or_read_file(path.c_str()), TRUE);
        type("#1 ");   // no letters: Ethiopic input leaves them alone
    }
};

TEST_P(ChangedOnDiskTest, SaveAnsweredNoKeepsTheOtherProgramsText)
{
    open_and_edit();
    GetParam().change(path, dir);
    type("^X^Sn");
    EXPECT_EQ(read_bytes(path), GetParam().outside_text);
    // The refused save leaves the buffer marked as changed: its text is still nowhere on disk.
    EXPECT_NE(current_buffer()->flags & BUFFER_CHANGED, 0);
    EXPECT_EQ(directory_listing(dir.path()), "f.txt ");
}

TEST_P(ChangedOnDiskTest, SaveAnsweredYesWritesTheBuffer)
{
    open_and_edit();
    GetParam().change(path, dir);
    type("^X^Sy");
    EXPECT_EQ(read_bytes(path), "#1 disk one\n");
    EXPECT_EQ(current_buffer()->flags & BUFFER_CHANGED, 0);
    // Written now: the next save asks nothing.
    type("#^X^S");
    EXPECT_EQ(current_buffer()->flags & BUFFER_CHANGED, 0);
    // The second '#' lands where typing stopped, after "#1 ".
    EXPECT_EQ(read_bytes(path), "#1 #disk one\n");
}

INSTANTIATE_TEST_SUITE_P(Outside, ChangedOnDiskTest, testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

class DiskIdentityTest : public EditorTest {
protected:
    TempDir dir;
};

TEST_F(DiskIdentityTest, UnchangedFileIsSavedWithoutAQuestion)
{
    std::string path = dir.file("same");
    write_bytes(path, "one\n");
    ASSERT_EQ(find_or_read_file(path.c_str()), TRUE);
    type("#^X^S");
    EXPECT_EQ(current_buffer()->flags & BUFFER_CHANGED, 0);
    EXPECT_EQ(read_bytes(path), "#one\n");
}

TEST_F(DiskIdentityTest, FileThatAppearedAfterANewFileReadIsNotOverwrittenUnasked)
{
    std::string path = dir.file("new");
    // FALSE here means that there was no file to read. That absence counts as the known state, so
    // a file found there at save time is a change.
    ASSERT_EQ(find_or_read_file(path.c_str()), FALSE);   // a new file
    type("#2");
    write_bytes(path, "someone else's\n");
    type("^X^Sn");
    EXPECT_EQ(read_bytes(path), "someone else's\n");
}

TEST_F(DiskIdentityTest, FileDeletedMeanwhileIsWrittenAgain)
{
    std::string path = dir.file("deleted");
    write_bytes(path, "one\n");
    ASSERT_EQ(find_or_read_file(path.c_str()), TRUE);
    type("#");
    ASSERT_EQ(std::remove(path.c_str()), 0);
    // No answer is typed: with the file gone there is no other text to lose.
    type("^X^S");
    EXPECT_EQ(current_buffer()->flags & BUFFER_CHANGED, 0);
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
