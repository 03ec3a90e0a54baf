// Opening a file beside which an earlier emergency save left a newer copy
// says so on the message line, with the key that shows it.

#include <gtest/gtest.h>

#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "files/emergency_save.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "support/editor_fixture.h"

namespace {

// Sets access and modification time alike, in whole seconds. It returns void because ASSERT_EQ
// needs that, and a failure leaves only this helper, not the calling test.
void set_mtime(const std::string& path, time_t seconds)
{
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// One situation on disk before opening; file_time is unused when file_exists is false.
struct NoticeCase {
    const char* label;
    bool file_exists;
    time_t file_time;
    std::vector<std::pair<const char*, time_t>> copies;   // suffix, time
    const char* expected;   // the copy named, or nullptr for no notice
};

// In NewestNumberedCopy the newest is neither the first nor the highest number, so only comparing
// times finds .save.1. With the file gone, a copy is announced without a time to beat.
const NoticeCase kCases[] = {
    {"NoCopy", true, 1000, {}, nullptr},
    {"NewerCopy", true, 1000, {{".save", 2000}}, ".save"},
    {"OlderCopy", true, 3000, {{".save", 2000}}, nullptr},
    {"NewestNumberedCopy", true, 1000, {{".save", 2000}, {".save.1", 4000}, {".save.2", 3000}},
     ".save.1"},
    {"FileGoneCopyLeft", false, 0, {{".save", 2000}}, ".save"},
};

class EmergencyCopyNotice : public EditorTest, public testing::WithParamInterface<NoticeCase> {
protected:
    // Each row gets its own fixture and directory, so copies from one row can't be found by
    // another.
    TempDir dir;
};

TEST_P(EmergencyCopyNotice, IsShownOnOpeningOnlyForANewerCopy)
{
    const NoticeCase& c = GetParam();
    std::string f = dir.file("notes.txt");
    if (c.file_exists) {
        write_bytes(f, "the file\n");
        set_mtime(f, c.file_time);
    }
    // The time is set after writing, because writing would move it to the present.
    for (const auto& [suffix, when] : c.copies) {
        write_bytes(f + suffix, "rescued\n");
        set_mtime(f + suffix, when);
    }
    (void)read_into_buffer(f.c_str());
    // last_message can return null, which std::string must not be built from.
    std::string shown = last_message() ? last_message() : "";
    // The text up to the first % is the fixed start of the message, so the test follows the
    // catalogue's wording.
    std::string head = msg(Msg::FileEmergencyCopyFound);
    head = head.substr(0, head.find('%'));
    if (c.expected) {
        EXPECT_EQ(shown, head + f + c.expected);
    } else {
        // Another message may well be shown, so only the notice's start must be absent.
        EXPECT_EQ(shown.find(head), std::string::npos) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, EmergencyCopyNotice, testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.label); });

} // namespace
