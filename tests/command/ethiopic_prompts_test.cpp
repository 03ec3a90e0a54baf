// Ethiopic input in the prompts that take text, never in those that take
// names; Alt keys as Meta keys.
#include <gtest/gtest.h>

#include <string>

#include "command/commands.h"
#include "command/key_table.h"
#include "editor_state.h"
#include "macro/command_line.h"
#include "screen/message_line.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

class EthiopicPrompts : public EditorTest {
protected:
    void utf8_text(std::string_view text)
    {
        current_buffer()->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
        load_buffer(text);
        current_buffer()->encoding = Encoding::Utf8;
    }
};

// Keys typed into a prompt, the UTF-8 text searched or changed, and where
// point ends (or the text after the command).
struct PromptCase {
    const char* name;
    const char* text;
    const char* keys;
    int offset;              // point on the first line after the keys, or -1
    const char* after;       // the text after the keys, or none
};

const PromptCase kPrompts[] = {
    {"search", "x ሰላም y", "^Sselam^[", 11, nullptr},
    {"search_takes_a_into_qwa", "ቋንቋ ሰ", "^SqWanqWa^[", 9, nullptr},
    {"reverse_search", "ሰላም x ሰላም", "^E^Rselam^[", 12, nullptr},
    {"incremental_search", "x ሰላም y", "^XSselam^[", 11, nullptr},
    {"incremental_search_combining_searches_again", "ስ ሰ", "^XSse^[", 7, nullptr},
    {"reverse_incremental_search", "ሰላም x ሰላም", "^E^XRselam^[", 12, nullptr},
    {"replace_pattern_and_replacement", "ቋንቋ ቋንቋ", "M-RqWanqWa^[`sra^[", -1, "ሥራ ሥራ"},
    {"query_replace", "ቋንቋ", "M-^RqWanqWa^[`sra^[y", -1, "ሥራ"},
    {"insert_string", "", "M-xinsert-string^Mselam::^[", -1, "ሰላም።"},
    {"switch_inside_the_prompt", "", "M-xinsert-string^MA-LselA-Ama^[", -1, "selማ"},
    {"quoted_key_is_as_typed", "", "M-xinsert-string^Ms^Qe^[", -1, "ስe"},
};

class PromptTyping : public EthiopicPrompts, public testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTyping, TypedKeysAreEthiopicInput)
{
    const PromptCase& c = GetParam();
    utf8_text(c.text);
    type(c.keys);
    if (c.offset >= 0) {
        EXPECT_EQ(point(), (Pos{0, c.offset})) << host.screen_text();
    }
    if (c.after) {
        EXPECT_EQ(buffer_text(), c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Ethiopic, PromptTyping, testing::ValuesIn(kPrompts),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(EthiopicPrompts, CodePageAnswerIsTheCodePageBytes)
{
    type("M-xinsert-string^Mselam^[");
    EXPECT_EQ(buffer_text(), "\xF6\xCA" "m");
    type("M-xwrite-message^Mselam^M");
    EXPECT_EQ(std::string(last_message()), "\xF6\xCA" "m");
}

TEST_F(EthiopicPrompts, CodePageAnswerRefusesWhatTheCodePageLacks)
{
    // The refused ሣ leaves neither its backtick nor its vowel behind.
    type("M-xinsert-string^M`sab^[");
    EXPECT_EQ(buffer_text(), "b");  // ብ, a sixth order being its key
    EXPECT_EQ(host.beeps(), 1);
}

TEST_F(EthiopicPrompts, CharacterArrivingInAPromptIsItself)
{
    utf8_text("");
    std::string error;
    ASSERT_TRUE(keys.push(host, "M-xinsert-string^M", error)) << error;
    host.push_utf8("ቋ");
    type("a^[");
    EXPECT_EQ(buffer_text(), "ቋእ");
}

TEST_F(EthiopicPrompts, FileNamePromptTakesLatinAsTyped)
{
    type("^X^Fnotes.txt^M");
    ASSERT_NE(current_buffer(), nullptr);
    EXPECT_EQ(current_buffer()->file_name.substr(current_buffer()->file_name.size() - 9),
              "notes.txt");
    EXPECT_STREQ(current_buffer()->name, "notes.txt");
}

TEST_F(EthiopicPrompts, BufferAndCommandNamesAreAsTyped)
{
    type("^XBnotes^M");
    EXPECT_STREQ(current_buffer()->name, "notes");
    type("M-xset-mark^M");
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(EthiopicPrompts, MacroLineAnswersAreNeverTransliterated)
{
    utf8_text("");
    ASSERT_EQ(execute_command_text("insert-string \"selam::\""), TRUE);
    EXPECT_EQ(buffer_text(), "selam::");
}

// Alt with a key that has no Alt binding runs the Meta key's binding.
TEST_F(EthiopicPrompts, AltKeysAreMetaKeys)
{
    load_buffer("one two three");
    type("A-f");
    EXPECT_EQ(point(), (Pos{0, 4}));
    type("A-fA-b");
    EXPECT_EQ(point(), (Pos{0, 4}));
    type("A-L");
    type("A-xinsert-string^Mab^[");
    EXPECT_EQ(buffer_text(), "one abtwo three");
}

TEST_F(EthiopicPrompts, AltBindingsKeepTheirMeaning)
{
    load_buffer("one two");
    ASSERT_EQ(add_binding(ALT_FLAG | 'F', BINDING_COMMAND, end_of_line, nullptr), TRUE);
    type("A-f");
    EXPECT_EQ(point(), (Pos{0, 7}));
    type("A-Lab");
    EXPECT_EQ(buffer_text(), "one twoab");
    type("A-Aba");
    EXPECT_EQ(buffer_text(), "one twoab\x8E");
}

} // namespace

namespace {

// Readers of raw keys take a character whole: none of its bytes may act
// as a key of its own (U+1279 ends in the byte of "y").
TEST_F(EthiopicPrompts, RawKeyReadersTakeACharacterWhole)
{
    utf8_text("ቋ");
    std::string error;
    ASSERT_TRUE(keys.push(host, "M-^RqWa^[`sra^[", error)) << error;
    host.push_character(0x1279);
    type("n");
    EXPECT_EQ(buffer_text(), "ቋ");

    utf8_text("");
    ASSERT_TRUE(keys.push(host, "^Q", error)) << error;
    host.push_character(0x1279);
    type("");
    EXPECT_EQ(buffer_text(), "ቹ");

    utf8_text("");
    host.push_character(0x124B);
    ASSERT_EQ(execute_command_text("insert-string &gtkey"), TRUE);
    EXPECT_EQ(buffer_text(), "ቋ");
}

TEST_F(EthiopicPrompts, NamePromptTakesCharactersAsUtf8AndIgnoresOtherExtendedKeys)
{
    std::string error;
    ASSERT_TRUE(keys.push(host, "^XB", error)) << error;
    host.push_utf8("ሰላም");
    type("FNP.x^M");
    EXPECT_STREQ(current_buffer()->name, "ሰላም.x");
}

} // namespace
