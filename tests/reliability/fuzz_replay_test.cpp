// Every input a fuzz target ever failed on, and its seed corpus, replayed
// through the same checks: a failure found once stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_state.h"
#include "files/temp_dir.h"
#include "platform/host.h"
#include "screen/terminal_driver.h"
#include "targets/fuzz_targets.h"

namespace {

// Replays stored inputs from disk through the five fuzz check functions, one parameterized test
// per target. A target's name picks its input directories and names its test, and its function
// pointer judges the bytes of each file. The fixture's teardown runs once after all the files of a
// target, not between them.
struct Target {
    const char* name;
    bool (*check)(const uint8_t*, size_t);
};

void PrintTo(const Target& t, std::ostream* out) { *out << t.name; }

const Target kTargets[] = {
    {"file_roundtrip", fuzz_file_roundtrip},
    {"journal", fuzz_journal},
    {"key_decoder", fuzz_key_decoder},
    {"macro", fuzz_macro},
    {"pattern", fuzz_pattern},
};

std::vector<std::string> inputs_of(const char* target)
{
    std::vector<std::string> paths;
    for (const char* kind : {"corpus", "crashes"}) {
        std::filesystem::path dir = std::filesystem::path(OVREL_FUZZ_DIR) / kind / target;
        std::error_code ignored;
        // Given an error code, the iterator starts at the end instead of throwing when the
        // directory can't be opened, so a target without a crashes directory yields just its
        // corpus.
        for (const auto& e : std::filesystem::directory_iterator(dir, ignored))
            if (e.is_regular_file())
                paths.push_back(e.path().string());
    }
    // Directory order is unspecified; sorting makes the replay order repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

class FuzzReplay : public testing::TestWithParam<Target> {
protected:
    // The editor targets leave their editor behind; the next test gets none.
    void TearDown() override
    {
        editor_reset();
        terminal_driver_reset();
        set_host(nullptr);
    }
};

TEST_P(FuzzReplay, EveryKeptInputPasses)
{
    std::vector<std::string> paths = inputs_of(GetParam().name);
    // Without this, a wrong directory would leave the loop below empty and the test passing.
    EXPECT_FALSE(paths.empty()) << "no seed corpus for " << GetParam().name;
    for (const std::string& p : paths) {
        std::string bytes = read_bytes(p);
        EXPECT_TRUE(GetParam().check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
