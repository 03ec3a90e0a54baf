#include <gtest/gtest.h>

#include <string>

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
