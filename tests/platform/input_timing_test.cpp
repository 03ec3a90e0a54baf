#include "platform/input_timing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace {

// One look at the terminal: the bytes read then, or none (it was quiet).
struct Look {
    int64_t at_ms;
    const char* bytes;
};

struct TimingCase {
    const char* name;
    std::vector<Look> looks;
    std::string want;      // bytes decoded by the end, "p" after pasted ones
    int wait_after = -1;   // the wait limit after the last look
};

void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

class Timing : public testing::TestWithParam<TimingCase> {};

TEST_P(Timing, KeysReadLateAreDecidedByWhenTheyCame)
{
    KeyDecoder decoder(ethiopic_font_map());
    InputTiming timing(decoder);
    for (const Look& look : GetParam().looks) {
        if (look.bytes)
            timing.read(look.bytes, look.at_ms);
        else
            timing.quiet(look.at_ms);
    }
    std::string out;
    while (decoder.ready()) {
        DecodedInput i = decoder.take();
        if (!out.empty())
            out += ' ';
        out += std::to_string(i.byte);
        if (i.pasted)
            out += 'p';
    }
    EXPECT_EQ(out, GetParam().want);
    EXPECT_EQ(timing.wait_limit(GetParam().looks.back().at_ms), GetParam().wait_after);
}

// Alt-L is 0 38, Alt-R 0 19, Esc 27, r 114.
const TimingCase kTiming[] = {
    // Esc and the key in one read came together: an Alt key.
    {"one_read_is_alt", {{0, "\x1br"}}, "0 19"},
    {"next_read_within_the_delay_is_alt", {{0, "\x1b"}, {39, "r"}}, "0 19"},
    // A look finds nothing yet: the Esc still waits for its time.
    {"quiet_too_soon_keeps_waiting", {{0, "\x1b"}, {10, nullptr}}, "", 30},
    {"quiet_then_key_within_the_delay", {{0, "\x1b"}, {10, nullptr}, {30, "r"}}, "0 19"},
    // Quiet for the whole delay, seen by a look and not a wait: the Esc key.
    {"quiet_look_after_the_delay_settles", {{0, "\x1b"}, {40, nullptr}}, "27"},
    {"settled_esc_then_key", {{0, "\x1b"}, {40, nullptr}, {100, "r"}}, "27 114"},
    // Busy with no look in between: read that late, the key came after the
    // Esc's time; it follows the Esc key instead of joining it.
    {"key_read_late_after_esc", {{0, "\x1b"}, {10, nullptr}, {150, "r"}}, "27 114"},
    {"alt_then_lone_esc_then_key", {{0, "\x1bl\x1b"}, {5, nullptr}, {105, "r"}}, "0 38 27 114"},
    // A sequence split across reads within the delay is still one key (Up).
    {"split_sequence_within_the_delay", {{0, "\x1b["}, {30, "A"}}, "0 72"},
    {"waits_restart_with_each_read", {{0, "\x1b"}, {30, "["}, {60, "A"}}, "0 72"},
    // A paste read late goes on being a paste: none of it becomes keys.
    {"paste_read_late_goes_on", {{0, "\x1b[200~a"}, {5000, "\x1bx\x1b[201~"}}, "97p 27p 120p"},
    {"paste_ends_only_after_quiet", {{0, "\x1b[200~a"}, {999, nullptr}}, "97p", 1},
    {"unterminated_paste_ends_when_quiet", {{0, "\x1b[200~a"}, {1000, nullptr}, {1001, "b"}},
     "97p 98"},
    {"plain_keys_wait_on_nothing", {{0, "ab"}, {1, nullptr}}, "97 98"},
};

INSTANTIATE_TEST_SUITE_P(InputTiming, Timing, testing::ValuesIn(kTiming),
                         NamedByLabel());

} // namespace
