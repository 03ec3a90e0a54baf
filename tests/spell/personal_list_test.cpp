// The personal word list add-word writes: Aspell's format, made 0600, the
// words already there kept, and what is not a list of its own left alone.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files/temp_dir.h"
#include "spell/personal_list.h"

namespace {

// The file must hold a header whose third field counts the words, then one word to a line.
// directory_listing puts a space after each name, so a leftover temporary file would show up as a
// second name.
TEST(PersonalList, ANewListIsMadePrivateInAspellsFormat)
{
    TempDir dir;
    std::string error;
    const std::string path = dir.file(".aspell.am.pws");
    ASSERT_EQ(add_to_personal_list(path, "am", "ኢትዮጰያ", error), TRUE) << error;
    EXPECT_EQ(read_bytes(path), "personal_ws-1.1 am 1 utf-8\nኢትዮጰያ\n");
    EXPECT_EQ(mode_bits(path), 0600);
    EXPECT_EQ(directory_listing(dir.path()), ".aspell.am.pws ") << "no temporary file left";
}

TEST(PersonalList, WordsAlreadyThereAreKeptAndNotRepeated)
{
    TempDir dir;
    const std::string path = dir.file("list.pws");
    // The header's count of 2 agrees with the two words below it. The mode set next, 0640, differs
    // from the 0600 of a new list, so a list remade with the default mode would be caught.
    write_bytes(path, "personal_ws-1.1 am 2 utf-8\nሀሁ\nሂሃ\n");
    ::chmod(path.c_str(), 0640);
    std::string error;
    ASSERT_EQ(add_to_personal_list(path, "am", "ሄህ", error), TRUE) << error;
    // A word already listed counts as success, but adds no line and leaves the count at 3.
    ASSERT_EQ(add_to_personal_list(path, "am", "ሀሁ", error), TRUE) << error;
    EXPECT_EQ(read_bytes(path), "personal_ws-1.1 am 3 utf-8\nሀሁ\nሂሃ\nሄህ\n");
    EXPECT_EQ(mode_bits(path), 0640) << "an existing list keeps its mode";
}

// One thing that may stand where the list should be. make puts it at path and must also write the
// file "target", because the shared test body reads that file in every case.
struct Refusal {
    const char* name;
    void (*make)(const TempDir& dir, const std::string& path);
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class PersonalListRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(PersonalListRefuses, LeavesItAsItWasAndSaysWhy)
{
    TempDir dir;
    const std::string path = dir.file("list.pws");
    GetParam().make(dir, path);
    // Taken after make has run, so the obstacle itself is part of what must stay unchanged.
    const std::string before = directory_listing(dir.path());
    std::string error;
    EXPECT_EQ(add_to_personal_list(path, "am", "ሀሁ", error), FALSE);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(directory_listing(dir.path()), before);
    EXPECT_EQ(read_bytes(dir.file("target")), "personal_ws-1.1 am 0 utf-8\n") << "a link's target untouched";
}

INSTANTIATE_TEST_SUITE_P(Places, PersonalListRefuses, testing::Values(
    Refusal{"symbolic_link", [](const TempDir& d, const std::string& p) {
        // The target is a valid, empty list, so its contents give no reason to refuse: the link
        // itself must be the cause.
        write_bytes(d.file("target"), "personal_ws-1.1 am 0 utf-8\n");
        ASSERT_EQ(::symlink(d.file("target").c_str(), p.c_str()), 0);
    }},
    Refusal{"directory", [](const TempDir& d, const std::string& p) {
        write_bytes(d.file("target"), "personal_ws-1.1 am 0 utf-8\n");
        ASSERT_EQ(::mkdir(p.c_str(), 0700), 0);
    }},
    Refusal{"not_a_word_list", [](const TempDir& d, const std::string& p) {
        write_bytes(d.file("target"), "personal_ws-1.1 am 0 utf-8\n");
        write_bytes(p, "my notes\n");
    }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PersonalList, AFolderThatCannotBeWrittenIsRefused)
{
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string sub = dir.file("ro");
    ASSERT_EQ(::mkdir(sub.c_str(), 0555), 0);
    // Both checks are folded into the returned number: 0 only when the call was refused and gave a
    // reason.
    int status = in_child(true, [&] {
        std::string error;
        return add_to_personal_list(sub + "/list.pws", "am", "ሀሁ", error) == FALSE && !error.empty() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(directory_listing(sub), "");
}

TEST(PersonalList, APathThroughAFileIsRefused)
{
    TempDir dir;
    write_bytes(dir.file("file"), "x");
    std::string error;
    // A regular file stands where the path needs a directory, so nothing can be opened or made
    // below it.
    EXPECT_EQ(add_to_personal_list(dir.file("file") + "/list.pws", "am", "ሀሁ", error), FALSE);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read_bytes(dir.file("file")), "x");
}

} // namespace
