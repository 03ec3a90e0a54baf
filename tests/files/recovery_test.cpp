// Recovery files: the changes since the file was read, appended to a private
// journal, read back over the file as it is on disk.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/file_commands.h"
#include "files/recovery.h"
#include "files/recovery_fixture.h"
#include "files/temp_dir.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"

namespace {

// One way of editing the two-line file: keys is typed from the start of "one\ntwo", and label
// becomes the test's name.
struct EditCase {
    const char* label;
    const char* keys;
};

// Each entry must leave a text other than "one\ntwo". NewLines, for example, goes to the end of
// the first line and gives "onea\nb\nc\ntwo", and DeleteBackward takes two letters off "two" to
// give "one\nt".
const EditCase kEdits[] = {
    {"Typing", "hello "},
    {"NewLines", "^Ea^Mb^Mc"},
    {"DeleteBackward", "^N^E^H^H"},
    {"KillAndYank", "^K^K^N^Y"},
    // A replace's records, one after another in the history, then typing.
    {"ReplaceEveryMatch", "A-LM-Ro^[00^[x"},
    {"LongRun", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx^M"},
};

class RecoveryEdits : public Recovery, public testing::WithParamInterface<EditCase> {};

TEST_P(RecoveryEdits, JournalGivesTheTypedTextOverTheUntouchedFile)
{
    const EditCase& c = GetParam();
    std::string f = dir.file("notes.txt");
    write_bytes(f, "one\ntwo\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type(c.keys);
    recovery_update();
    std::string want = buffer_text();
    // Keys that changed nothing would let the comparison after recovery pass without a journal, so
    // the edit itself is checked first.
    EXPECT_NE(want, "one\ntwo");
    std::string journal = recovery_find(f);
    // Nothing stands in the way beside the file, so the journal must be there and not in the
    // per-user directory.
    ASSERT_EQ(journal, recovery_path_beside(f));
    struct stat st;
    ASSERT_EQ(::stat(journal.c_str(), &st), 0);
    // The journal holds the user's text, so only its owner may read or write it. The mask drops
    // the file type bits from st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(recovery_owner(journal), static_cast<int>(::getpid()));
    EXPECT_EQ(recovered(f, journal), want);
    // Recovery changes the buffer alone; the file keeps its bytes until the user saves.
    EXPECT_EQ(read_bytes(f), "one\ntwo\n");
}

INSTANTIATE_TEST_SUITE_P(Files, RecoveryEdits, testing::ValuesIn(kEdits),
                         [](const auto& i) { return std::string(i.param.label); });

// A big change among small ones (a long line killed and yanked, typing
// around it) comes back whole and in order from one update.
TEST_F(Recovery, BigAndSmallChangesComeBackInOrder)
{
    std::string f = dir.file("long.txt");
    std::string long_line;
    for (int i = 0; i < 200000; ++i)
        long_line += static_cast<char>('a' + i % 23);
    write_bytes(f, "one\n" + long_line + "\ntwo\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    // x goes before "one"; the two kills take the long line's text and then its line break, so y
    // lands before "two". Each yank puts back both text and break, and z follows the second one.
    type("x^N^A^K^Ky^Y^Yz");
    recovery_update();
    std::string want = buffer_text();
    EXPECT_EQ(want, "xone\ny" + long_line + "\n" + long_line + "\nztwo");
    std::string journal = recovery_find(f);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(recovered(f, journal), want);
}

TEST_F(Recovery, UpdatesAppendAndAnUnfinishedUpdateIsLeftOut)
{
    std::string f = dir.file("a.txt");
    write_bytes(f, "x\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("first ");
    recovery_update();
    const std::string first = buffer_text();
    std::string journal = recovery_find(f);
    std::string after_first = read_bytes(journal);
    type("second ");
    recovery_update();
    std::string after_second = read_bytes(journal);
    ASSERT_GT(after_second.size(), after_first.size());
    // The second update may only add bytes after the first. If it rewrote the journal, a kill in
    // the middle could lose changes already stored.
    EXPECT_EQ(after_second.compare(0, after_first.size(), after_first), 0);
    // A kill while the second update was written: only part of it is there.
    for (size_t cut : {size_t{1}, size_t{5}, after_second.size() - after_first.size() - 1}) {
        // Each round cuts from the bytes kept in after_second, since recovered() has the journal
        // written again. The cuts leave one byte, five bytes, or all but the last byte of the
        // second update.
        write_bytes(journal, after_second.substr(0, after_first.size() + cut));
        EXPECT_EQ(recovered(f, journal), first) << cut;
    }
}

TEST_F(Recovery, GoneAfterSaveAndWhenTheTextIsTheSavedOne)
{
    std::string f = dir.file("b.txt");
    write_bytes(f, "b\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("more");
    recovery_update();
    ASSERT_FALSE(recovery_find(f).empty());
    type("^X^S");
    EXPECT_TRUE(recovery_find(f).empty());
    // The save ended the first journal; a further change must start another, now against the saved
    // text.
    type("x");
    recovery_update();
    ASSERT_FALSE(recovery_find(f).empty());
    current_buffer()->flags &= ~BUFFER_CHANGED;  // as when undone to the saved text
    recovery_update();
    EXPECT_TRUE(recovery_find(f).empty());
}

TEST_F(Recovery, OffWhenRecoveryIsZero)
{
    std::string f = dir.file("c.txt");
    write_bytes(f, "c\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    // SetUp turned recovery on with 2 seconds. The buffer is changed and the update called
    // directly, so only the zero can account for the missing journal.
    set_recovery_seconds(0);
    type("typed");
    recovery_update();
    EXPECT_TRUE(recovery_find(f).empty());
}

TEST_F(Recovery, APlantedLinkIsNotFollowed)
{
    std::string f = dir.file("d.txt");
    write_bytes(f, "d\n");
    std::string target = dir.file("precious");
    write_bytes(target, "keep\n");
    // The link is planted before the first update, at the very path the journal would take. Its
    // target exists, so a write through the link would show in the target's text.
    ASSERT_EQ(::symlink(target.c_str(), recovery_path_beside(f).c_str()), 0);
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("typed");
    recovery_update();
    EXPECT_EQ(read_bytes(target), "keep\n");
    // The journal went to the private directory instead.
    std::string journal = recovery_find(f);
    EXPECT_EQ(journal, recovery_path_private(f));
    struct stat st;
    ASSERT_EQ(::stat(state.path().c_str(), &st), 0);
    ASSERT_EQ(::stat((state.path() + "/ovrelwrite").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Recovery, SameNameInTwoDirectoriesGetsTwoPrivateJournals)
{
    // Private journals share one directory, so their names must depend on the file's whole path
    // and not on its last part alone. Only paths are compared; neither file needs to exist.
    EXPECT_NE(recovery_path_private(dir.file("same.txt")), recovery_path_private(state.file("same.txt")));
}

TEST_F(Recovery, AChangedFileRefusesTheJournal)
{
    std::string f = dir.file("e.txt");
    write_bytes(f, "e\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("typed");
    recovery_update();
    std::string journal = recovery_find(f);
    // The file grows from 2 bytes to 26, so its size differs even if both writes get the same
    // time.
    write_bytes(f, "changed meanwhile, longer\n");
    recovery_start();
    // Cleared before the read, so that the flag afterwards tells whether a replay changed the
    // text.
    current_buffer()->flags &= ~BUFFER_CHANGED;
    // The steps of recovered() are written out here because that helper expects the replay to
    // succeed and the buffer to end up changed.
    set_recover_on_read(true);
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    set_recover_on_read(false);
    EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED);
    EXPECT_EQ(buffer_text(), "changed meanwhile, longer");
}

struct ChoiceCase {
    const char* label;
    const char* answer;
    bool recovered;
    // True for "r" as well: the recovered journal becomes this run's own and stays until the text
    // is saved.
    bool journal_left;
};

const ChoiceCase kChoices[] = {
    {"Recover", "r", true, true},
    {"OpenAsIs", "o", false, true},
    {"Delete", "d", false, false},
    {"AskedAgainAfterAnOtherAnswer", "xd", false, false},
};

class RecoveryChoice : public Recovery, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(RecoveryChoice, OpeningOffersToRecoverOpenOrDelete)
{
    const ChoiceCase& c = GetParam();
    std::string f = dir.file("notes.txt");
    write_bytes(f, "one\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("zz");
    recovery_update();
    const std::string typed = buffer_text();
    recovery_start();  // the earlier run is gone
    current_buffer()->flags &= ~BUFFER_CHANGED;
    std::string error;
    // The answer must be queued before the read, which asks its question and takes the key while
    // it runs. Recovery on reading is left off here, so the user is asked.
    ASSERT_TRUE(keys.push(host, c.answer, error)) << error;
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    EXPECT_EQ(buffer_text(), c.recovered ? typed : "one");
    EXPECT_EQ(!recovery_find(f).empty(), c.journal_left);
    EXPECT_EQ(read_bytes(f), "one\n");
}

INSTANTIATE_TEST_SUITE_P(Files, RecoveryChoice, testing::ValuesIn(kChoices),
                         [](const auto& i) { return std::string(i.param.label); });

// The journal's text as if the process pid, known as identity, wrote it.
std::string with_owner(std::string data, int pid, const std::string& identity)
{
    // The data must come from a journal this process wrote: if either line is not found, replace()
    // throws. The line break is part of the search, so pid 12 does not match the start of pid 123.
    std::string mine = "pid " + std::to_string(::getpid()) + "\n";
    data.replace(data.find(mine), mine.size(), "pid " + std::to_string(pid) + "\n");
    std::string process = "process " + process_identity(::getpid()) + "\n";
    data.replace(data.find(process), process.size(), "process " + identity + "\n");
    return data;
}

TEST_F(Recovery, ASecondEditorIsToldTheFirstRuns)
{
    std::string f = dir.file("shared.txt");
    write_bytes(f, "s\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("zz");
    recovery_update();
    std::string journal = recovery_find(f);
    std::string data = read_bytes(journal);
    // As written by another editor that still runs (this one's parent).
    write_bytes(journal, with_owner(data, ::getppid(), process_identity(::getppid())));
    // Forgets the journal as this run's own, so the read judges it by the owner named in its
    // header.
    recovery_start();
    current_buffer()->flags &= ~BUFFER_CHANGED;
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    EXPECT_TRUE(last_said(formatted(msg(Msg::RecoveryOtherEditor), ::getppid())));
    EXPECT_EQ(buffer_text(), "s");
    // The running editor's journal is left as it was, not taken over by this process.
    EXPECT_EQ(recovery_owner(journal), static_cast<int>(::getppid()));
}

// An owner that is gone is not running, whatever kill() says: killed and
// never reaped (a container's init that does not wait), or its pid now
// another process's (after a reboot).
TEST_F(Recovery, AnOwnerThatIsGoneIsNotRunning)
{
    pid_t zombie = ::fork();
    // The child leaves by _exit, so it runs none of the parent's exit handlers, fixture teardown
    // or output flushing.
    if (zombie == 0)
        ::_exit(0);
    ASSERT_GT(zombie, 0);
    // Not reaped yet: wait until it has died.
    for (int i = 0; i < 5000; ++i) {
        // In the stat file the state letter follows the command name in parentheses, and Z marks a
        // zombie. The wait gives up after 5000 tries of a millisecond each.
        std::string stat = read_bytes("/proc/" + std::to_string(zombie) + "/stat");
        if (stat.find(") Z") != std::string::npos)
            break;
        ::usleep(1000);
    }
    struct Case {
        const char* label;
        int pid;
        // Tells a process from a later one with the same pid. When it is empty, the pid alone
        // decides.
        std::string identity;
        bool running;
    };
    const Case cases[] = {
        {"parent", ::getppid(), process_identity(::getppid()), true},
        {"zombie", zombie, process_identity(zombie), false},
        // The same boot, another start time.
        {"pid taken by another process", ::getppid(), process_identity(::getppid()) + "0", false},
        {"journal of an older version", ::getppid(), "", true},
    };
    std::string f = dir.file("gone.txt");
    write_bytes(f, "g\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("zz");
    recovery_update();
    const std::string journal = recovery_find(f);
    const std::string data = read_bytes(journal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case starts from the original data, as with_owner() looks for this process's own
        // lines. The zombie is reaped only after the loop, which keeps its pid from being reused
        // meanwhile.
        write_bytes(journal, with_owner(data, c.pid, c.identity));
        EXPECT_EQ(recovery_journal_owner_alive(journal), c.running);
    }
    ::waitpid(zombie, nullptr, 0);
}

} // namespace

namespace {

TEST_F(Recovery, ARecoveredJournalRecoversTheSameTextAgain)
{
    std::string f = dir.file("twice.txt");
    write_bytes(f, "base\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("typed ");
    recovery_update();
    const std::string want = buffer_text();
    const std::string journal = recovery_find(f);
    // On recovering, the journal is written again as this run's. It must still hold the changes
    // from the file on disk, not from the recovered text, or the second replay would come out
    // different.
    EXPECT_EQ(recovered(f, journal), want);
    // This run, killed in turn, left the journal it wrote on recovering.
    EXPECT_EQ(recovered(f, journal), want);
}

} // namespace
