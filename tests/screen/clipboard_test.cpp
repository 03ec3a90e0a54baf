// Kills and copies reach the system clipboard as OSC 52: the bytes the
// terminal gets, the size limit, and the switch.
#include "support/editor_fixture.h"

#include <string>

#include "base/base64.h"
#include "macro/command_line.h"
#include "screen/clipboard.h"
#include "screen/message_catalogue.h"
#include "text/buffer.h"
#include "text/encoding_convert.h"

namespace {

// Checks the base64 encoder against literal values, then types keys into an editor and compares
// the control strings its fake host recorded. The first kill test spells out the whole escape
// sequence; the copy and code page tests get theirs from clipboard_control.
TEST(Base64, EncodesWithPadding)
{
    EXPECT_EQ(base64_encode(""), "");
    EXPECT_EQ(base64_encode("f"), "Zg==");
    EXPECT_EQ(base64_encode("fo"), "Zm8=");
    EXPECT_EQ(base64_encode("foo"), "Zm9v");
    EXPECT_EQ(base64_encode("foobar"), "Zm9vYmFy");
    // ሰላም in UTF-8: E1 88 B0 E1 88 8B E1 88 9D.
    EXPECT_EQ(base64_encode("ሰላም"), "4Yiw4YiL4Yid");
}

class ClipboardTest : public LatinEditorTest {};

TEST_F(ClipboardTest, KillOfAmharicTextSendsItsUtf8AsOsc52)
{
    current_buffer()->encoding = Encoding::Utf8;
    load_buffer("ሰላም ዓለም\nሁለተኛ");
    // The first ^K stops at the line end and leaves the break for the second.
    type("^K");
    ASSERT_EQ(host.controls().size(), 1u);
    EXPECT_EQ(host.controls()[0], "\x1b]52;c;" + base64_encode("ሰላም ዓለም") + "\a");
    // The next ^K appends the line break: the whole kill goes again.
    type("^K");
    ASSERT_EQ(host.controls().size(), 2u);
    EXPECT_EQ(host.controls()[1], "\x1b]52;c;" + base64_encode("ሰላም ዓለም\n") + "\a");
}

TEST_F(ClipboardTest, CopyRegionSendsToo)
{
    load_buffer("abc def");
    // M-. marks the line start and ^E moves to its end, so M-W copies the whole line.
    type("M-.^EM-W");
    ASSERT_EQ(host.controls().size(), 1u);
    EXPECT_EQ(host.controls()[0], clipboard_control("abc def"));
}

TEST_F(ClipboardTest, CodePageKillGoesAsTheCharactersShown)
{
    load_buffer("abc");
    type("^K");
    ASSERT_EQ(host.controls().size(), 1u);
    EXPECT_EQ(host.controls()[0], clipboard_control(code_page_to_utf8("abc")));
}

TEST_F(ClipboardTest, NothingWithoutAKillOrWhenSwitchedOff)
{
    load_buffer("abc\ndef");
    // Motion alone must record nothing, so the check after the switch also starts from an empty
    // list.
    type("^N^F");
    EXPECT_TRUE(host.controls().empty());
    ASSERT_EQ(execute_command_text("set $clipboard FALSE"), TRUE);
    type("^K");
    EXPECT_TRUE(host.controls().empty());
}

TEST_F(ClipboardTest, TooLargeAKillIsNotSentAndSaysSo)
{
    current_buffer()->encoding = Encoding::Utf8;
    // One byte over the limit: the break and "next" stay out of the first ^K.
    load_buffer(std::string(CLIPBOARD_LIMIT + 1, 'x') + "\nnext");
    type("^K");
    EXPECT_TRUE(host.controls().empty());
    // Looks just for the limit's digits on the bottom row, so the message's wording can change.
    EXPECT_NE(host.row_text(24).find(std::to_string(CLIPBOARD_LIMIT)), std::string::npos)
        << host.row_text(24);
}

TEST_F(ClipboardTest, AKillOfExactlyTheLimitGoes)
{
    // With the test above this pins the bound as inclusive: LIMIT bytes go, LIMIT + 1 don't.
    load_buffer(std::string(CLIPBOARD_LIMIT, 'y') + "\nnext");
    type("^K");
    EXPECT_EQ(host.controls().size(), 1u);
}

} // namespace
