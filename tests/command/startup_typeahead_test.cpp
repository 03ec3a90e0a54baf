// Keys typed while the first file is still being read at start-up act as
// they would once the editor waits for them.
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/user_io.h"
#include "command/command_loop.h"
#include "command/editor_port.h"
#include "command/options.h"
#include "files/temp_dir.h"
#include "screen/display.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "support/case_names.h"
#include "text/buffer.h"

namespace {

// Each block of the file takes this long to read on the fake's clock.
constexpr int kBlockMs = 20;

HostFake* g_reading_host = nullptr;

// Time passes while the file is read, whether or not the keyboard is
// looked at meanwhile.
class BlockReadPort : public EditorPort {
public:
    void take_typeahead() override
    {
        g_reading_host->advance_clock(kBlockMs);
        EditorPort::take_typeahead();
    }
};
BlockReadPort g_block_read_port;

struct Arrival {
    int64_t at_ms;
    const char* bytes;
};

struct TypeaheadCase {
    const char* name;
    std::vector<Arrival> keys;
    const char* first_line;   // of the buffer at the end
    bool no_pattern;          // the message at the end says there is no pattern
};

void PrintTo(const TypeaheadCase& c, std::ostream* out) { *out << c.name; }

class StartupTypeahead : public EditorTest, public testing::WithParamInterface<TypeaheadCase> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_FALSE(dir.path().empty());
        if (const char* home = std::getenv("HOME"))
            saved_home = home;
        ::setenv("HOME", dir.path().c_str(), 1);   // no start-up file of the user's
        host.use_terminal_bytes(identity_font_map());
        g_reading_host = &host;
        install_user_port(&g_block_read_port);
    }
    void TearDown() override
    {
        install_user_port(&editor_port());
        g_reading_host = nullptr;
        if (saved_home)
            ::setenv("HOME", saved_home->c_str(), 1);
        else
            ::unsetenv("HOME");
        EditorTest::TearDown();
    }

    // Starts on a file of a dozen blocks (the read takes 240 ms), then runs
    // the command loop until every key is read.
    void start()
    {
        std::string text = "one ab two\r\n";
        while (text.size() < 12 * 256 * 1024)
            text += "the quick brown fox jumps over the lazy dog 0123456789\r\n";
        write_bytes(dir.file("big.txt"), text);
        std::string program = "ovrelwrite";
        std::string file = dir.file("big.txt");
        std::vector<char*> argv = {program.data(), file.data(), nullptr};
        process_command_line(2, argv.data());
        ASSERT_GE(host.clock_ms(), 12 * kBlockMs) << "the read took no time";
        for (int pass = 0; pass < 100 && !host.terminal_bytes_done(); ++pass)
            command_loop_pass();
        EXPECT_TRUE(host.terminal_bytes_done()) << "keys were left unread";
        (void)update_display(true);
    }

    TempDir dir;
    std::optional<std::string> saved_home;
};

TEST_P(StartupTypeahead, KeysTypedDuringTheReadActAsWhenIdle)
{
    for (const Arrival& a : GetParam().keys)
        host.arrive(a.at_ms, a.bytes);
    start();
    const std::string text = buffer_text();
    EXPECT_EQ(text.substr(0, text.find('\n')), GetParam().first_line) << host.screen_text();
    EXPECT_EQ(std::strcmp(last_message(), msg(Msg::NoPattern)) == 0, GetParam().no_pattern)
        << host.screen_text();
}

// Alt-L (Esc l at once) switches Ethiopic input off; a lone Esc, then r, is
// replace-string; its answers end with a lone Esc.
const TypeaheadCase kTypeahead[] = {
    // The whole of replace-string during the read, Esc apart from r.
    {"all_during_the_read",
     {{10, "\x1bl"}, {30, "\x1b"}, {130, "r"}, {150, "ab"}, {170, "\x1b"}, {215, "xyz"}, {225, "\x1b"}},
     "one xyz two", false},
    // The prompt's answers after the read, as a user waiting for it types.
    {"prompt_answered_after_the_read",
     {{10, "\x1bl"}, {30, "\x1b"}, {130, "r"}, {400, "ab"}, {420, "\x1b"}, {600, "xyz"}, {620, "\x1b"}},
     "one xyz two", false},
    // The Esc read just as the read ends, r after it.
    {"esc_at_the_end_of_the_read",
     {{5, "\x1bl"}, {235, "\x1b"}, {330, "r"}, {400, "ab"}, {420, "\x1b"}, {600, "xyz"}, {620, "\x1b"}},
     "one xyz two", false},
    // Esc and r that came together are Alt-R, as a terminal sends it:
    // hunt-backward, which has no pattern yet.
    {"esc_and_r_together_are_alt_r", {{10, "\x1bl"}, {30, "\x1br"}}, "one ab two", true},
};

INSTANTIATE_TEST_SUITE_P(StartupTypeahead, StartupTypeahead, testing::ValuesIn(kTypeahead),
                         NamedByLabel());

} // namespace
