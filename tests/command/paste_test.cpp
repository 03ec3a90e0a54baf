#include <gtest/gtest.h>

#include <string>

#include "command/command_loop.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "platform/font_map.h"
#include "screen/message_line.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"

namespace {

class PasteTest : public EditorTest {
protected:
    // Pastes bytes and runs the command loop over them.
    void paste(std::string_view bytes)
    {
        host.push_paste(bytes);
        type("");
    }
};

TEST_F(PasteTest, PastedTextGoesInAsItIs)
{
    // With Ethiopic input on, typed b a would become one syllable; pasted,
    // the letters stay, control bytes are text and CR breaks the line.
    paste("ba\x18\x03x\rsecond");
    EXPECT_EQ(buffer_text(), "ba\x18\x03x\nsecond");
}

TEST_F(PasteTest, PastedLetterDoesNotCombineWithATypedVowel)
{
    paste("b");
    type("a");
    EXPECT_EQ(buffer_text(), "ba");
}

TEST_F(PasteTest, ViewBufferRefusesAPaste)
{
    load_buffer("keep");
    current_buffer()->modes |= MODE_VIEW;
    paste("xyz");
    EXPECT_EQ(buffer_text(), "keep");
}

} // namespace

namespace {

class RefusedCharacter : public EditorTest {};

// A character the code page lacks is neither dropped unsaid nor turned
// into a '?': the bell rings, the message names it, nothing is inserted.
TEST_F(RefusedCharacter, BellAndMessageNameItAndNothingIsInserted)
{
    type("A-L");
    type("a");
    int beeps = host.beeps();
    host.push_refused(0x1369);
    type("b");
    EXPECT_EQ(buffer_text(), "ab");
    EXPECT_EQ(host.beeps(), beeps + 1);
    EXPECT_NE(std::string(last_message()).find("U+1369"), std::string::npos) << last_message();
}

} // namespace

namespace {

// A paste as the terminal sends it, through the key decoder: bytes that are
// not UTF-8 are kept, as the file reader keeps them, and counted aloud.
class TerminalPaste : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_FALSE(dir.path().empty());
        host.use_terminal_bytes(identity_font_map());
    }
    void paste(const std::string& bytes)
    {
        host.arrive(host.clock_ms(), "\x1b[200~" + bytes + "\x1b[201~");
        for (int pass = 0; pass < 100 && !host.terminal_bytes_done(); ++pass)
            command_loop_pass();
        ASSERT_TRUE(host.terminal_bytes_done());
    }
    TempDir dir;
};

TEST_F(TerminalPaste, BytesThatAreNotUtf8AreKeptAndCounted)
{
    const std::string f = dir.file("p.txt");
    ASSERT_EQ(read_into_buffer(f.c_str()), FALSE);   // a new file
    current_buffer()->encoding = Encoding::Utf8;
    paste("a\xff" "b\xed\xa0\x80" "c\xc3(");
    EXPECT_EQ(buffer_text(), "a\xff" "b\xed\xa0\x80" "c\xc3(");
    EXPECT_NE(std::string(last_message()).find(" 5 "), std::string::npos) << last_message();
    current_buffer()->lf_line_ends = true;
    ASSERT_EQ(save_file(FALSE, 1), TRUE);
    EXPECT_EQ(read_bytes(f), "a\xff" "b\xed\xa0\x80" "c\xc3(\n");
}

// In a code-page buffer such a byte is a character of its own: it goes in
// as that byte, and is counted the same, not dropped.
TEST_F(TerminalPaste, IntoACodePageBufferTheByteGoesInAsItIs)
{
    current_buffer()->encoding = Encoding::CodePage;
    paste("a\xff" "b");
    EXPECT_EQ(buffer_text(), "a\xff" "b");
    EXPECT_NE(std::string(last_message()).find(" 1 "), std::string::npos) << last_message();
}

TEST_F(TerminalPaste, ValidTextSaysNothingAndACountStartsAfreshWithEachPaste)
{
    current_buffer()->encoding = Encoding::Utf8;
    paste("\xe1\x88\x80" "x");
    EXPECT_EQ(buffer_text(), "\xe1\x88\x80" "x");
    EXPECT_STREQ(last_message(), "");
    paste("\x80");
    host.arrive(host.clock_ms(), " ");   // typed between the pastes
    paste("\x81");
    EXPECT_EQ(buffer_text(), "\xe1\x88\x80" "x\x80 \x81");
    EXPECT_NE(std::string(last_message()).find(" 1 "), std::string::npos) << last_message();
}

} // namespace
