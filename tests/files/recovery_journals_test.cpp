// More than one journal of a file (an editor that opened it as it was and
// edited again, two editors on it, both killed): each is found, the newest
// is offered and the others are named.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

#include "files/file_commands.h"
#include "files/recovery.h"
#include "files/recovery_fixture.h"
#include "screen/message_catalogue.h"
#include "text/buffer.h"

namespace {

// Makes the journal look written an hour ago.
void age(const std::string& path)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - 3600;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct JournalsCase {
    const char* label;
    bool beside_newer;   // else the one in the per-user directory
    const char* answer;
};

const JournalsCase kJournals[] = {
    {"NewerInThePrivateDirectory", false, "r"},
    {"NewerBeside", true, "r"},
    {"OpenedAsItIs", false, "o"},
    {"Deleted", false, "d"},
};

class RecoveryJournals : public Recovery, public testing::WithParamInterface<JournalsCase> {};

TEST_P(RecoveryJournals, TheNewestIsOfferedAndTheOthersNamed)
{
    const JournalsCase& c = GetParam();
    std::string f = dir.file("two.txt");
    write_bytes(f, "one\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("first ");
    recovery_update();
    const std::string first = buffer_text();
    const std::string beside = recovery_find(f);
    ASSERT_EQ(beside, recovery_path_beside(f));
    // Killed; the next editor opens the file as it is and edits again: its
    // journal goes where the first one is not.
    recovery_start();
    current_buffer()->flags &= ~BUFFER_CHANGED;
    std::string error;
    ASSERT_TRUE(keys.push(host, "o", error)) << error;
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    ASSERT_EQ(buffer_text(), "one");
    type("second ");
    recovery_update();
    const std::string second = buffer_text();
    const std::string private_journal = recovery_path_private(f);
    ASSERT_FALSE(read_bytes(private_journal).empty());
    age(c.beside_newer ? private_journal : beside);
    const std::string newer = c.beside_newer ? beside : private_journal;
    const std::string older = c.beside_newer ? private_journal : beside;
    EXPECT_EQ(recovery_find_all(f), (std::vector<std::string>{newer, older}));

    // Killed in turn; a third editor opens the file.
    recovery_start();
    current_buffer()->flags &= ~BUFFER_CHANGED;
    ASSERT_TRUE(keys.push(host, c.answer, error)) << error;
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    const std::string others = formatted(msg(Msg::RecoveryOthers), older.c_str());
    switch (c.answer[0]) {
    case 'r':
        EXPECT_EQ(buffer_text(), c.beside_newer ? first : second);
        EXPECT_EQ(recovery_notice(), others + " " + formatted(msg(Msg::RecoveredFrom), newer.c_str()));
        break;
    case 'o':
        EXPECT_EQ(buffer_text(), "one");
        EXPECT_EQ(recovery_notice(), others);
        EXPECT_FALSE(read_bytes(newer).empty());
        break;
    case 'd':
        EXPECT_EQ(buffer_text(), "one");
        EXPECT_EQ(recovery_notice(), others + " " + msg(Msg::RecoveryDeleted));
        EXPECT_TRUE(read_bytes(newer).empty());
        break;
    }
    // The older one is left for the user.
    EXPECT_FALSE(read_bytes(older).empty());
    EXPECT_EQ(read_bytes(f), "one\n");
}

INSTANTIATE_TEST_SUITE_P(Files, RecoveryJournals, testing::ValuesIn(kJournals),
                         [](const auto& i) { return std::string(i.param.label); });

} // namespace
