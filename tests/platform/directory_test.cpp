// Directory listings for name completion and the removal of the editor's
// private folder: links are told apart and never followed out of the tree.
#include "platform/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "files/temp_dir.h"

namespace {

// A failed ASSERT here returns from touch only; the test that called it goes on.
void touch(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << path;
    ::close(fd);
}

bool exists(const std::string& path)
{
    struct stat st;
    // lstat looks at the link itself, so a link whose target is gone still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

TEST(Directory, ListsEachEntrySayingWhichAreDirectoriesOrLinksToThem)
{
    TempDir dir;
    touch(dir.file("plain"));
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0700), 0);
    // A relative target is resolved from the folder that holds the link, so this one leads to
    // dir/sub whatever the working directory is.
    ASSERT_EQ(::symlink("sub", dir.file("to-sub").c_str()), 0);
    ASSERT_EQ(::symlink("plain", dir.file("to-plain").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", dir.file("dangling").c_str()), 0);

    std::vector<std::pair<std::string, bool>> got;
    for (const DirectoryEntry& e : directory_entries(dir.path()))
        got.emplace_back(e.name, e.directory);
    // The system gives directory entries in no fixed order, so they are sorted by name before
    // comparing.
    std::sort(got.begin(), got.end());
    const std::vector<std::pair<std::string, bool>> want = {
        {"dangling", false}, {"plain", false}, {"sub", true}, {"to-plain", false}, {"to-sub", true}};
    EXPECT_EQ(got, want);
    EXPECT_TRUE(directory_entries(dir.file("missing")).empty());
}

TEST(Directory, RemovesATreeButNothingItsLinksPointTo)
{
    TempDir dir;
    const std::string outside = dir.file("outside");
    ASSERT_EQ(::mkdir(outside.c_str(), 0700), 0);
    touch(outside + "/keep");
    const std::string tree = dir.file("tree");
    ASSERT_EQ(::mkdir(tree.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((tree + "/a").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((tree + "/a/b").c_str(), 0700), 0);
    touch(tree + "/one");
    touch(tree + "/a/b/two");
    // The link sits one level down and leads to a real directory with a file in it. Removal has to
    // unlink it; going into it would delete outside/keep.
    ASSERT_EQ(::symlink(outside.c_str(), (tree + "/a/out").c_str()), 0);

    EXPECT_TRUE(remove_directory_tree(tree));
    EXPECT_FALSE(exists(tree));
    EXPECT_TRUE(exists(outside + "/keep")) << "a link in the tree was followed";
    EXPECT_FALSE(remove_directory_tree(tree)) << "nothing to remove";
    // A plain file is refused and left in place, as the next check confirms.
    EXPECT_FALSE(remove_directory_tree(outside + "/keep")) << "not a directory";
    EXPECT_TRUE(exists(outside + "/keep"));
}

} // namespace
