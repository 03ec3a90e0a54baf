// The journal listens to the change history: when the history keeps less
// than every change ($undolimit), the journal must not recover to a wrong
// text. It either holds every change or is gone, and the user is told.

#include <gtest/gtest.h>

#include <string>

#include "files/recovery_fixture.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "text/undo.h"

namespace {

struct HistoryCase {
    const char* label;
    int64_t limit_before;   // $undolimit while typing before
    const char* before;
    int64_t limit_after;    // then, while typing after
    const char* after;
    bool journal_kept;
};

const std::string kLongLine(300, 'k');

const HistoryCase kHistory[] = {
    // Old steps go, the journal has them already.
    {"SmallLimitDropsOldSteps", 400, "one two three four five six seven eight nine ten ", 400,
     "eleven twelve thirteen fourteen fifteen sixteen seventeen ", true},
    {"LimitSetToZeroAfterTheLastChange", UNDO_LIMIT_DEFAULT, "typed so far", 0, "", true},
    {"HistoryOff", 0, "typed", 0, " more", false},
    {"HistorySwitchedOffWhileTyping", UNDO_LIMIT_DEFAULT, "typed", 0, " more", false},
    // One step bigger than the whole history: the rest of it goes unrecorded.
    {"AStepTooBigForTheLimit", 200, "^A^K^Y^Y^Y", 200, "x", false},
};

// Each case sets $undolimit; the next starts from the default.
template <typename Case>
class LimitedRecovery : public Recovery, public testing::WithParamInterface<Case> {
protected:
    void TearDown() override
    {
        set_undo_limit(UNDO_LIMIT_DEFAULT);
        Recovery::TearDown();
    }
};

using RecoveryHistory = LimitedRecovery<HistoryCase>;

TEST_P(RecoveryHistory, TheJournalHoldsEveryChangeOrIsGoneAndSaysSo)
{
    const HistoryCase& c = GetParam();
    std::string f = dir.file("limited.txt");
    write_bytes(f, kLongLine + "\nsecond\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    set_undo_limit(c.limit_before);
    type(c.before);
    set_undo_limit(c.limit_after);
    type(c.after);
    recovery_update();
    const std::string want = buffer_text();
    const std::string journal = recovery_find(f);
    if (c.journal_kept) {
        ASSERT_FALSE(journal.empty());
        set_undo_limit(UNDO_LIMIT_DEFAULT);
        EXPECT_EQ(recovered(f, journal), want);
    } else {
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(last_said(msg(Msg::RecoveryHistoryOff)));
        // Said once: later updates keep quiet until a save starts afresh.
        message_write("other");
        type("y");
        recovery_update();
        EXPECT_STREQ(last_message(), "other");
        EXPECT_TRUE(recovery_find(f).empty());
    }
    EXPECT_EQ(read_bytes(f), kLongLine + "\nsecond\n");
}

INSTANTIATE_TEST_SUITE_P(Limits, RecoveryHistory, testing::ValuesIn(kHistory),
                         [](const auto& i) { return std::string(i.param.label); });

TEST_F(Recovery, AfterASaveAJournalStartsAgainUnderTheLimit)
{
    std::string f = dir.file("again.txt");
    write_bytes(f, "a\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    set_undo_limit(0);
    type("lost");
    recovery_update();
    EXPECT_TRUE(recovery_find(f).empty());
    set_undo_limit(UNDO_LIMIT_DEFAULT);
    type("^X^S");
    type(" kept");
    recovery_update();
    const std::string want = buffer_text();
    const std::string journal = recovery_find(f);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(recovered(f, journal), want);
}

// A big record is read where the history keeps it until the journal is
// written: when the history lets that step go first (trimmed, cleared,
// undone and changed after), the journal still gives the text.
struct BigRecordCase {
    const char* label;
    int64_t limit_after;    // $undolimit after a 100 KB line is killed
    const char* after;      // typed then
};

const BigRecordCase kBigRecords[] = {
    {"OlderStepsTrimmed", 150 * 1000, "^Y^Y"},
    {"HistoryCleared", 0, ""},
    {"UndoneThenChanged", UNDO_LIMIT_DEFAULT, "^_x"},
    {"TrimmedAfterMoreThanOneBigRecord", 250 * 1000, "^Y^Y^Y"},
};

using RecoveryBigRecord = LimitedRecovery<BigRecordCase>;

TEST_P(RecoveryBigRecord, TheJournalGivesTheTextWhenItsStepGoesFirst)
{
    const BigRecordCase& c = GetParam();
    const std::string line(100 * 1000, 'b');
    std::string f = dir.file("big-record.txt");
    write_bytes(f, "first\n" + line + "\nlast\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("^N^A^K^K");
    set_undo_limit(c.limit_after);
    type(c.after);
    recovery_update();
    const std::string want = buffer_text();
    const std::string journal = recovery_find(f);
    ASSERT_FALSE(journal.empty());
    set_undo_limit(UNDO_LIMIT_DEFAULT);
    EXPECT_EQ(recovered(f, journal), want);
}

INSTANTIATE_TEST_SUITE_P(Steps, RecoveryBigRecord, testing::ValuesIn(kBigRecords),
                         [](const auto& i) { return std::string(i.param.label); });

} // namespace
