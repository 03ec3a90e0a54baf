/*
 * Feeds scripted keys to the prompt readers and checks what comes back: status and text, yes-or-no
 * answers, completed names, and the key codes that bytes fold into. Keys are queued first, then a
 * reader call takes them from the script, which also records the characters put out and the bells
 * rung. Those records and the last message are shared state, looked at once the call has returned.
 */
#include "command/prompt.h"

#include <cstring>

#include "command_fixture.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "edit/mouse_commands.h"
#include "screen/screen_settings.h"

namespace {

class PromptTest : public CommandTest {};

struct StringCase {
    const char* name;
    const char* keys;       // key names
    Status status;
    const char* text;       // what the buffer holds
    const char* echo;       // characters put on the screen after the prompt
                            // (an erased one is blanked where it stood)
};

// Erasing puts out one blank for each cell the character took: a quoted ^M shows as <NL>, so one
// ^H gives four blanks, while ^A gives two. In kill_line, ^U blanks both letters before c is
// echoed, hence two blanks in the middle. Cursor moves do not appear in this record.
const StringCase kStrings[] = {
    {"plain", "a b ^M", TRUE, "ab", "ab"},
    {"empty", "^M", FALSE, "", ""},
    {"abort", "a ^G", ABORT, "", "a"},
    {"quoted_enter", "^Q ^M ^M", TRUE, "\r", "<NL>"},
    {"quoted_abort", "^Q ^G ^M", TRUE, "\x07", "^G"},
    {"backspace", "a b ^H ^M", TRUE, "a", "ab "},
    {"delete_key", "a DEL c ^M", TRUE, "c", "a c"},
    {"backspace_on_empty", "^H ^M", FALSE, "", ""},
    {"kill_line", "a b ^U c ^M", TRUE, "c", "ab  c"},
    {"backspace_over_control", "^Q ^A ^H ^M", FALSE, "", "^A  "},
    {"backspace_over_newline", "^Q ^M ^H ^M", FALSE, "",
     "<NL>    "},
    {"full_buffer_ignores", "a b c d e ^M", TRUE, "abcd", "abcd"},
    {"code_page_byte", "\xE5 ^H \xE6 ^M", TRUE, "\xE6", "\xE5 \xE6"},
};

class Strings : public PromptTest, public testing::WithParamInterface<StringCase> {};

TEST_P(Strings, EditAndEcho)
{
    const StringCase& c = GetParam();
    std::string names = c.keys;
    // The replacement byte holds no "DEL", so each round leaves one name fewer and the loop ends.
    for (size_t at; (at = names.find("DEL")) != std::string::npos;)
        names.replace(at, 3, "\x7F");
    queue(names);
    // Room for four characters and the closing zero, which is why the fifth letter of
    // full_buffer_ignores is not stored. The filler shows that an empty answer really writes an
    // empty string.
    char buffer[5] = "zzzz";
    key_script().put.clear();
    Status s = read_string("P: ", buffer, static_cast<int>(sizeof buffer), CONTROL_FLAG | 'M');
    EXPECT_EQ(s, c.status);
    // After an abort the buffer's contents are left open; only the status counts.
    if (s != ABORT) {
        EXPECT_STREQ(buffer, c.text);
    }
    std::string put = key_script().put;
    // The prompt itself is written first.
    ASSERT_EQ(put.rfind("P: ", 0), 0u) << put;
    // Starts past the three characters of "P: " and compares no further than the length of echo.
    EXPECT_EQ(put.substr(3, std::strlen(c.echo)), c.echo);
}

INSTANTIATE_TEST_SUITE_P(Prompt, Strings, testing::ValuesIn(kStrings),
                         [](const auto& i) { return std::string(i.param.name); });

// The get_char hook takes no arguments, so the columns it notes must live outside the test; clear
// them before use.
std::vector<int>& columns_seen()
{
    static std::vector<int> seen;
    return seen;
}

// Notes the column before it fetches the key, so each entry shows the effect of the keys before
// it.
int get_char_noting_column()
{
    columns_seen().push_back(message_column());
    return scripted::get_char();
}

// ^Q itself echoes nothing, so 3 and 7 each appear twice on the way out. The three ^H then step
// back by the widths 1, 2 and 4, from 10 to 9, 7 and 3, and the emptied answer gives FALSE.
TEST_F(PromptTest, EchoWidthsKeepTheMessageColumnInStep)
{
    columns_seen().clear();
    terminal().get_char = get_char_noting_column;
    queue("^Q ^M ^Q ^A x ^H ^H ^H ^M");
    char buffer[16];
    EXPECT_EQ(read_string("P: ", buffer, 16, CONTROL_FLAG | 'M'), FALSE);
    // Before each key: after "P: ", "<NL>", "^A", "x", then back again.
    const std::vector<int> expected = {3, 3, 7, 7, 9, 10, 9, 7, 3};
    EXPECT_EQ(columns_seen(), expected);
}

struct YesNoCase {
    const char* keys;
    Status answer;
};

// An abort counts as no here, and so does y after Esc, because the two bytes fold into one key
// that is not a plain y.
const YesNoCase kYesNo[] = {
    {"y", TRUE}, {"Y", TRUE}, {"n", FALSE}, {"N", FALSE}, {"x", FALSE},
    {"^G", FALSE}, {"^[ y", FALSE}, {"FNP", FALSE},
};

TEST_F(PromptTest, YesNoAnswersTrueOnlyToY)
{
    for (const YesNoCase& c : kYesNo) {
        queue(c.keys);
        EXPECT_EQ(ask_yes_no("Q"), c.answer) << c.keys;
        // One question must use up the whole key, prefix included, or the rest would answer the
        // next question.
        EXPECT_TRUE(key_script().bytes.empty()) << c.keys;
    }
    EXPECT_NE(std::strstr(last_message(), "Q [y/n]? "), nullptr);
}

// No Enter is queued: a blank that completes to a single command also ends the prompt.
TEST_F(PromptTest, CommandNamesCompleteWhenUnique)
{
    queue_text("find- ");
    const char* name = read_name("C: ", nullptr, NAME_COMMANDS, 128);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "find-file");
}

TEST_F(PromptTest, AmbiguousCompletionKeepsReading)
{
    queue_text("s \r");
    const char* name = read_name("C: ", nullptr, NAME_COMMANDS, 128);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "s");
    queue_text("execute-macro-1\t\r");
    name = read_name("C: ", nullptr, NAME_COMMANDS, 128);
    // "execute-macro-1" is whole but also the start of -10 .. -19.
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "execute-macro-1");
}

// The blank rings once and leaves the text alone; Enter then returns it although no command has
// that name.
TEST_F(PromptTest, NoMatchRingsTheBell)
{
    queue_text("qqq \r");
    const char* name = read_name("C: ", nullptr, NAME_COMMANDS, 128);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "qqq");
    EXPECT_EQ(key_script().beeps, 1);
}

TEST_F(PromptTest, DefaultAnswersAnEmptyName)
{
    queue_text("\r");
    const char* name = read_name("B", "main", NAME_BUFFERS, 31);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "main");
    EXPECT_NE(std::strstr(last_message(), "B[main]: "), nullptr);
}

// With a limit of 4, ^A is skipped and e and f are dropped. In the second answer 0x7F takes off b,
// and ^U clears the remaining "ac" before xy. The literals are split so that the letters after an
// escape are not read as more hex digits.
TEST_F(PromptTest, NamesIgnoreBlanksAndControlsAndStopAtTheLimit)
{
    queue_text("ab\x01" "cdef\r");
    const char* name = read_name("F", nullptr, NAME_FILES, 4);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "abcd");
    queue_text("ab\x7F" "c\x15xy\r");
    name = read_name("F", nullptr, NAME_FILES, 10);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "xy");
}

// A null pointer means aborted, which sets it apart from any name typed.
TEST_F(PromptTest, AbortGivesNoName)
{
    queue_text("ab\x07");
    EXPECT_EQ(read_name("F", nullptr, NAME_FILES, 10), nullptr);
    EXPECT_STREQ(last_message(), msg(Msg::Aborted));
}

struct KeyCase {
    KeyCode key;
    int character;
};

TEST(KeyConversion, KeyToCharAndBack)
{
    // The function flag is simply dropped, so that conversion cannot be undone: 'B' comes back
    // from both a plain and a function key.
    const KeyCase cases[] = {
        {CONTROL_FLAG | 'A', 0x01}, {CONTROL_FLAG | '[', 0x1B}, {'a', 'a'},
        {FUNCTION_FLAG | 'B', 'B'}, {0xE5, 0xE5},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(key_to_char(c.key), c.character) << c.key;
    EXPECT_EQ(char_to_key(0x0D), CONTROL_FLAG | 'M');
    // Control codes gain 0x40 and the flag, so 0x00 becomes '@' and 0x0D becomes 'M'. 0x7F lies
    // outside that range and stays as it is.
    EXPECT_EQ(char_to_key(0x00), CONTROL_FLAG | '@');
    EXPECT_EQ(char_to_key('x'), 'x');
    EXPECT_EQ(char_to_key(0x7F), 0x7F);
}

TEST_F(PromptTest, GetKeyFoldsPrefixedKeysAndMousePositions)
{
    // A zero byte opens a prefixed key and the next byte gives its kind: after 0x10 come column,
    // row and key, after 0x08 just the key. The ten bytes thus make four keys.
    key_script().bytes = {0, 0x10, 12, 5, 'a', 0x01, 0, 0x08, 'P', 0x7F};
    EXPECT_EQ(get_key(), MOUSE_FLAG | 'a');
    EXPECT_EQ(mouse_column(), 12);
    EXPECT_EQ(mouse_row(), 5);
    EXPECT_EQ(get_key(), CONTROL_FLAG | 'A');
    EXPECT_EQ(get_key(), FUNCTION_FLAG | 'P');
    EXPECT_EQ(get_key(), 0x7F);
    EXPECT_EQ(last_key(), 0x7F);
}

TEST_F(PromptTest, CommandKeyFoldsPrefixes)
{
    // The letter after Esc is raised to upper case, x to 'X', while a key without a prefix keeps
    // its case.
    key_script().bytes = {0x1B, 'x', 0x18, 0x06, 'q'};
    EXPECT_EQ(get_command_key(), META_FLAG | 'X');
    EXPECT_EQ(get_command_key(), CTLX_FLAG | CONTROL_FLAG | 'F');
    EXPECT_EQ(get_command_key(), 'q');
}

} // namespace

#include <filesystem>
#include <fstream>

namespace {

TEST_F(PromptTest, FileNamesCompleteFromTheDirectory)
{
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/ovrel-complete-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path dir = pattern;
    std::ofstream(dir / "alpha.txt") << "";
    std::ofstream(dir / "alpine.txt") << "";
    std::string typed = dir.string() + "/al";
    queue_text(typed + "\t");
    // The first Tab must have extended "al" to the shared "alp", since h makes "alph" and so
    // leaves alpha.txt as the single match.
    queue_text("h\t");
    const char* name = read_name("F", nullptr, NAME_FILES, 200);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name), (dir / "alpha.txt").string());
    // Completing a prefix that nothing matches rings the bell.
    queue_text(dir.string() + "/zz\t\r");
    name = read_name("F", nullptr, NAME_FILES, 200);
    EXPECT_EQ(key_script().beeps, 1);
    fs::remove_all(dir);
}

} // namespace
