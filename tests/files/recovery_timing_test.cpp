// When the journal is brought up to date: after the $recovery pause, which
// the command loop waits out on the host, and at the latest every 200
// changes while keys keep coming; never with $recovery 0, for a buffer
// without a file name or in view mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "files/recovery_fixture.h"
#include "screen/terminal_driver.h"

namespace {

int64_t g_now = 0;

class RecoveryTiming : public Recovery {
protected:
    std::string file;

    void SetUp() override
    {
        Recovery::SetUp();
        g_now = 1000000;
        recovery_set_clock([] { return g_now; });
        host.set_on_wait([](int ms) { g_now += ms; });
        file = dir.file("timed.txt");
        write_bytes(file, "base\n");
    }
    void TearDown() override
    {
        host.set_on_wait(nullptr);
        Recovery::TearDown();
    }
    // How many times c stands in the journal's frames (their marks, lengths
    // and checksums left out).
    size_t in_journal(char c) const
    {
        const std::string journal = recovery_find(file);
        if (journal.empty())
            return 0;
        const std::string bytes = read_bytes(journal);
        size_t count = 0;
        for (size_t at = bytes.find("\n\n") + 2; at + 9 <= bytes.size();) {
            uint32_t length = 0;
            for (int i = 0; i < 4; ++i)
                length |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1 + i])) << (8 * i);
            count += static_cast<size_t>(std::count(bytes.begin() + static_cast<long>(at + 9),
                                                    bytes.begin() + static_cast<long>(at + 9 + length), c));
            at += 9 + length;
        }
        return count;
    }
};

struct PauseCase {
    const char* label;
    int seconds;
};

const PauseCase kPauses[] = {{"OneSecond", 1}, {"TheDefault", 2}, {"FiveSeconds", 5}};

class RecoveryPause : public RecoveryTiming, public testing::WithParamInterface<PauseCase> {};

TEST_P(RecoveryPause, TheJournalIsWrittenWhenTheLoopHasWaitedThePauseOut)
{
    set_recovery_seconds(GetParam().seconds);
    ASSERT_EQ(read_into_buffer(file.c_str()), TRUE);
    type("qqq");
    EXPECT_EQ(in_journal('q'), 0u);
    EXPECT_TRUE(host.waits().empty());
    ASSERT_TRUE(run_idle_work());
    ASSERT_EQ(host.waits().size(), 1u);
    EXPECT_EQ(host.waits().back(), GetParam().seconds * 1000);
    EXPECT_EQ(in_journal('q'), 3u);
    // Up to date: nothing more waits until the next change.
    EXPECT_FALSE(run_idle_work());
    type("q");
    ASSERT_TRUE(run_idle_work());
    EXPECT_EQ(host.waits().back(), GetParam().seconds * 1000);
    EXPECT_EQ(in_journal('q'), 4u);
}

INSTANTIATE_TEST_SUITE_P(Seconds, RecoveryPause, testing::ValuesIn(kPauses),
                         [](const auto& i) { return std::string(i.param.label); });

TEST_F(RecoveryTiming, KeysThatNeverPauseStillReachTheJournalEvery200Changes)
{
    ASSERT_EQ(read_into_buffer(file.c_str()), TRUE);
    type(std::string(450, 'q'));   // all waiting at once, as a paste or typeahead
    EXPECT_TRUE(host.waits().empty());
    const size_t written = in_journal('q');
    EXPECT_GE(written, 2u * RECOVERY_CHANGES);
    EXPECT_LT(written, 450u);
}

struct NoneCase {
    const char* label;
    void (*setup)(const std::string& file);
};

const NoneCase kNone[] = {
    {"RecoveryZero",
     [](const std::string& file) {
         set_recovery_seconds(0);
         EXPECT_EQ(read_into_buffer(file.c_str()), TRUE);
     }},
    {"NoFileName", [](const std::string&) {}},
    {"ViewMode",
     [](const std::string& file) {
         EXPECT_EQ(read_into_buffer(file.c_str()), TRUE);
         current_buffer()->modes |= MODE_VIEW;
     }},
};

class RecoveryNone : public RecoveryTiming, public testing::WithParamInterface<NoneCase> {};

TEST_P(RecoveryNone, NoJournalIsWrittenAndNothingWaits)
{
    GetParam().setup(file);
    if (current_buffer()->modes & MODE_VIEW) {
        // View mode takes no typing: the change comes from elsewhere.
        current_buffer()->modes &= ~MODE_VIEW;
        type(std::string(450, 'q'));
        current_buffer()->modes |= MODE_VIEW;
    } else {
        type(std::string(450, 'q'));
    }
    ASSERT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    while (run_idle_work()) {
    }
    EXPECT_TRUE(recovery_find(file).empty());
    EXPECT_FALSE(std::filesystem::exists(recovery_path_beside(file)));
    EXPECT_FALSE(std::filesystem::exists(state.path() + "/ovrelwrite"));
}

INSTANTIATE_TEST_SUITE_P(Buffers, RecoveryNone, testing::ValuesIn(kNone),
                         [](const auto& i) { return std::string(i.param.label); });

} // namespace
