// Saving a file that the editing user may write but does not own, or whose
// group is not one of the user's: the file keeps its owner and group.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "editor_state.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "text/line.h"

namespace {

// A one-line list closed by its header, as a buffer holds lines.
Status save_one_line(const std::string& path, const std::string& text)
{
    auto make = [](const std::string& t) {
        Line* l = line_alloc(static_cast<int32_t>(t.size()));
        std::memcpy(l->text, t.data(), t.size());
        return l;
    };
    Line* header = make("");
    Line* line = make(text);
    // The two nodes point at each other in both directions, so a walk from the header meets one
    // line and is back at the header.
    header->next = header->previous = line;
    line->next = line->previous = header;
    Status s = write_line_list(path.c_str(), header, false);
    line_release(line);
    line_release(header);
    return s;
}

// Owner, group and permission bits that the file is given before the save; the same three numbers
// are expected from stat after it.
struct OwnerCase {
    const char* name;
    int owner;
    int group;
    int mode;
};
class SafeSaveOwner : public testing::TestWithParam<OwnerCase> {
protected:
    void SetUp() override { editor_reset(); }
    void TearDown() override { editor_reset(); }
    TempDir dir;
};

TEST_P(SafeSaveOwner, OwnerGroupAndBitsStay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "not run as root: cannot give the file to a second user";
    ASSERT_FALSE(dir.path().empty());
    const OwnerCase& c = GetParam();
    std::string f = dir.file("shared.txt");
    write_bytes(f, "old\r\n");
    // TempDir is made by mkdtemp with mode 0700, which would keep the child's user 65534 out; 0777
    // lets it reach the file and create others beside it.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(::chown(f.c_str(), static_cast<uid_t>(c.owner), static_cast<gid_t>(c.group)), 0);
    ASSERT_EQ(::chmod(f.c_str(), static_cast<mode_t>(c.mode)), 0);
    // Root is given up only in the forked child, so this process can still inspect and clean up.
    // The Status comes back as the exit status.
    int status = in_child(true, [&] { return static_cast<int>(save_one_line(f, "new")); });
    ::chmod(dir.path().c_str(), 0700);
    // in_child exits with 125 when dropping the groups or the user fails.
    if (status == 125)
        GTEST_SKIP() << "cannot switch to an unprivileged user (65534) on this machine";
    EXPECT_EQ(status, TRUE);
    EXPECT_EQ(read_bytes(f), "new\r\n");
    struct stat st;
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(static_cast<int>(st.st_uid), c.owner);
    EXPECT_EQ(static_cast<int>(st.st_gid), c.group);
    EXPECT_EQ(static_cast<int>(st.st_mode & 0777), c.mode);
    EXPECT_EQ(directory_listing(dir.path()), "shared.txt ");   // no temporary file left
}

// In the first case user 65534 is neither owner nor in group 0, so it writes by the last 6 of
// 0666. In the second it owns the file, but group 0 is not one it belongs to.
INSTANTIATE_TEST_SUITE_P(Files, SafeSaveOwner,
                         testing::Values(OwnerCase{"OwnedByAnother", 0, 0, 0666},
                                         OwnerCase{"GroupOfAnother", 65534, 0, 0664}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
