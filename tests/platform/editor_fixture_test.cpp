/*
 * Tests the test support itself: that the fake host is installed, that its screen can be compared
 * with drawn rows, and that pushed bytes, pastes and a terminate request reach the terminal's
 * input. The later tests drive the whole editor through typed keys and check the buffer, the point
 * and the screen together.
 */
#include "support/editor_fixture.h"

#include <cstring>

#include <vector>

#include "screen/screen_state.h"
#include "screen/terminal.h"
#include "screen/terminal_driver.h"

namespace {

using FixtureTest = EditorTest;

TEST_F(FixtureTest, InstallsTheFakeHost)
{
    EXPECT_EQ(current_host(), &host);
    EXPECT_EQ(host.rows(), 25);
    EXPECT_EQ(host.columns(), 80);
}

TEST_F(FixtureTest, RowsMatchReadsTheScreen)
{
    terminal().open();
    auto row_of = [](const char* text) {
        // The row has the full 80 columns of the fake screen; text must not be longer, as the loop
        // does not check.
        std::vector<VirtualCell> row(80);
        for (std::size_t i = 0; text[i]; ++i)
            row[i].ch = static_cast<unsigned char>(text[i]);
        return row;
    };
    write_row(1, row_of("  indented").data(), 7, 0);
    write_row(2, row_of("plain").data(), 7, 0);
    EXPECT_ROWS(host, 1, R"(
          indented|
        plain|
    )");
    // The row on the screen begins with two blanks, and these count in the comparison.
    EXPECT_FALSE(rows_match(host, 1, "indented"));
    EXPECT_TRUE(rows_match(host, 3, "|"));
}

TEST_F(FixtureTest, PastedBytesAreMarked)
{
    terminal().open();
    host.push_bytes("k");
    host.push_paste("p");
    EXPECT_EQ(terminal().get_char(), 'k');
    // The mark belongs to the byte read last, so it has to be asked for after each read.
    EXPECT_FALSE(input_pasted());
    EXPECT_EQ(terminal().get_char(), 'p');
    EXPECT_TRUE(input_pasted());
}

TEST_F(FixtureTest, TerminateRequestEndsPromptsWithAbort)
{
    terminal().open();
    host.push_bytes("x");
    host.signal_terminate(15);
    // The "x" was queued before the request, yet the abort key comes first.
    EXPECT_EQ(terminal().get_char(), 0x07);
    EXPECT_EQ(terminal().get_char(), 0x07);  // and keeps doing so until the loop stops
}

} // namespace

namespace {

using EditorOnFakeHost = EditorTest;

TEST_F(EditorOnFakeHost, TypingSelamShowsEthiopic)
{
    type("selam");
    // Five typed letters become three bytes in the buffer, which is why the point stands at column
    // 3; the font map turns them into Ethiopic for the screen check.
    EXPECT_EQ(buffer_text(), "\xF6\xCA" "m");
    EXPECT_EQ(point(), (Pos{0, 3}));
    EXPECT_EQ(host.row_text(0, &ethiopic_font_map()), "ሰላም");
    EXPECT_NE(host.row_text(23).find("== main =="), std::string::npos) << host.screen_text();
}

TEST_F(EditorOnFakeHost, LoadedTextAndMotionKeys)
{
    load_buffer("one\ntwo");
    type("FNN^E");  // down, end of line
    EXPECT_EQ(point(), (Pos{1, 3}));
    EXPECT_ROWS(host, 0, R"(
        one|
        two|
    )");
}

TEST_F(EditorOnFakeHost, PcBytesTypedDirectly)
{
    load_buffer("abc");
    // The length is given because the first byte is zero, and a plain C string would end there.
    type_bytes(std::string("\0M", 2));  // the Right key's scan code
    EXPECT_EQ(point(), (Pos{0, 1}));
}

} // namespace
