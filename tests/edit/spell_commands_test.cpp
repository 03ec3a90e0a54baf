// The spelling commands over stand-in word lists: suggestions chosen by
// digit, moving between misspellings, the list of a whole buffer, the
// personal list and the session's ignored words, and &spl.
#include <gtest/gtest.h>

#include <string>

#include "files/temp_dir.h"
#include "macro/command_line.h"
#include "macro/value.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "support/editor_fixture.h"
#include "support/hand_built.h"
#include "support/stub_dictionary.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

// Gives each test a UTF-8 buffer, stub word lists and a temporary directory. The members are built
// before SetUp and destroyed after TearDown, so the directory that personal_path points into lasts
// for the whole test.
class SpellCommands : public LatinEditorTest {
protected:
    StubDictionaryScope lists;
    TempDir home;

    void SetUp() override
    {
        LatinEditorTest::SetUp();
        // ሰላምምም is neither here nor in the offers below, so it counts as misspelled with nothing
        // to suggest; several tests rely on that.
        stub_lists().right = {"ሰላም", "ኢትዮጵያ", "ሀገር", "hello", "world"};
        stub_lists().offers["ኢትዮጰያ"] = {"ኢትዮጲያ", "ኢትዮጵያ", "ኢትዮጲያዊ"};
        stub_lists().offers["wrld"] = {"world", "weld", "wild", "word", "wold", "wyld", "wald", "wrl", "w", "xx"};
        stub_lists().personal_path = home.file(".aspell.am.pws");
        current_buffer()->encoding = Encoding::Utf8;
    }
    // Point at byte offset of line n.
    void go(int n, int32_t offset)
    {
        // Sets point directly, without a motion command. Offsets count bytes and an Ethiopic
        // letter takes three, so the caller must pass the start of a character.
        current_window()->point_line = nth_line(current_buffer(), n);
        current_window()->point_offset = offset;
    }
    int point_line() const { return line_index(current_buffer(), current_window()->point_line); }
    std::string message() const { return last_message(); }
};

TEST_F(SpellCommands, SpellWordReplacesTheWordWithTheDigitTypedAsOneUndoStep)
{
    load_buffer("ሰላም ኢትዮጰያ ሀገር");
    // ሰላም and a blank take bytes 0 to 9, so 10 is the first byte of the second word.
    go(0, 10);   // inside ኢትዮጰያ
    type("M-$2");   // the second of ኢትዮጲያ, ኢትዮጵያ, ኢትዮጲያዊ
    EXPECT_EQ(buffer_text(), "ሰላም ኢትዮጵያ ሀገር");
    EXPECT_NE(message().find("ኢትዮጰያ በኢትዮጵያ"), std::string::npos) << message();
    // A replacement takes one word out and puts another in; a single undo must reverse both.
    type("^_");
    EXPECT_EQ(buffer_text(), "ሰላም ኢትዮጰያ ሀገር") << "one undo step";
}

TEST_F(SpellCommands, SpellWordOffersNineAtMostAndTakesTheWordBeforePoint)
{
    load_buffer("hello wrld  ");
    type("^E");   // after the word, past two spaces
    type("M-x spell-word\r9");   // the ninth of ten
    EXPECT_EQ(buffer_text(), "hello w  ");
}

struct NoChange {
    const char* name;
    const char* text;
    const char* keys;
};

void PrintTo(const NoChange& c, std::ostream* out) { *out << c.name; }

// Has namespace scope because the row below keeps only its c_str() pointer, which must stay valid
// while the tests run.
const std::string kLongWord(300, 'q');

class SpellWordLeavesTheText : public SpellCommands, public testing::WithParamInterface<NoChange> {};

TEST_P(SpellWordLeavesTheText, AsItWas)
{
    load_buffer(GetParam().text);
    type(GetParam().keys);
    EXPECT_EQ(buffer_text(), GetParam().text);
    EXPECT_FALSE(message().empty());
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores. The digit 7 is refused because ኢትዮጰያ has three offers.
INSTANTIATE_TEST_SUITE_P(Keys, SpellWordLeavesTheText, testing::Values(
    NoChange{"esc", "ኢትዮጰያ", "M-$^["},
    NoChange{"abort_key", "ኢትዮጰያ", "M-$^G"},
    NoChange{"a_digit_past_the_list", "ኢትዮጰያ", "M-$7"},
    NoChange{"a_word_spelled_right", "ሰላም", "M-$"},
    NoChange{"no_word", " ። ", "^EM-$"},
    NoChange{"no_suggestions", "ሰላምምም", "M-$"},
    NoChange{"a_word_too_long", kLongWord.c_str(), "M-$"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(SpellCommands, NextAndPreviousMisspellingMoveAndWrapWithAMessage)
{
    load_buffer("ሰላም ኢትዮጰያ\nhello\nwrld ሀገር ሰላምምም");
    go(0, 0);
    type("M-x next-misspelling\r");
    EXPECT_EQ(point_line(), 0);
    EXPECT_EQ(point().offset, 10);
    type("M-x next-misspelling\r");
    EXPECT_EQ(point_line(), 2);
    EXPECT_EQ(point().offset, 0);
    type("M-x next-misspelling\r");
    EXPECT_EQ(point().offset, 15);
    EXPECT_TRUE(message().empty() || message().find("ተጀመረ") == std::string::npos);
    type("M-x next-misspelling\r");
    EXPECT_EQ(point_line(), 0) << "wrapped round";
    EXPECT_EQ(point().offset, 10);
    EXPECT_NE(message().find("ተጀመረ"), std::string::npos) << message();
    type("M-x previous-misspelling\r");
    EXPECT_EQ(point_line(), 2);
    EXPECT_EQ(point().offset, 15);
    type("M-x previous-misspelling\r");
    EXPECT_EQ(point().offset, 0);
}

TEST_F(SpellCommands, WithNoMisspellingPointStaysAndItSaysSo)
{
    load_buffer("ሰላም ሀገር\nhello");
    go(1, 2);
    EXPECT_EQ(execute_command_text("next-misspelling"), FALSE);
    EXPECT_EQ(point_line(), 1);
    EXPECT_EQ(point().offset, 2);
    EXPECT_NE(message().find("የተሳሳተ ቃል የለም"), std::string::npos) << message();
}

TEST_F(SpellCommands, SpellBufferListsEachMisspellingWithItsLineAndCount)
{
    load_buffer("ሰላም ኢትዮጰያ\nwrld ኢትዮጰያ\n\nwrld wrld ሰላምምም");
    const Buffer* checked = current_buffer();
    type("M-x spell-buffer\r");
    Buffer* list = buffer_find("[ፊደል]", false, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list, checked);
    EXPECT_EQ(buffer_text_of(list), "መስመር  ብዛት  ቃል\n"
                                    "     1     2  ኢትዮጰያ\n"
                                    "     2     3  wrld\n"
                                    "     4     1  ሰላምምም");
    EXPECT_FALSE(list->flags & BUFFER_CHANGED) << "leaving asks nothing about it";
    EXPECT_NE(message().find("3 የተሳሳቱ"), std::string::npos) << message();
}

TEST_F(SpellCommands, AddWordWritesThePersonalListAndUnmarksTheWord)
{
    load_buffer("ኢትዮጰያ ሰላም");
    ASSERT_EQ(execute_command_text("add-word"), TRUE) << message();
    // The header line gives the language, the number of words and the encoding; the words follow,
    // one to a line.
    EXPECT_EQ(read_bytes(home.file(".aspell.am.pws")), "personal_ws-1.1 am 1 utf-8\nኢትዮጰያ\n");
    EXPECT_EQ(mode_bits(home.file(".aspell.am.pws")), 0600);
    EXPECT_EQ(execute_command_text("next-misspelling"), FALSE);
}

TEST_F(SpellCommands, AnUnwritablePersonalListIsAMessageAndTheWordStaysMarked)
{
    // A directory at the list's path makes the write fail even for root, whom file permissions
    // would not stop.
    ASSERT_EQ(::mkdir(home.file(".aspell.am.pws").c_str(), 0700), 0);
    load_buffer("ኢትዮጰያ");
    EXPECT_EQ(execute_command_text("add-word"), FALSE);
    EXPECT_NE(message().find(home.file(".aspell.am.pws")), std::string::npos) << message();
    EXPECT_EQ(buffer_text(), "ኢትዮጰያ");
    // A failed write must not leave the word accepted for the session. It is the only word and
    // point is on it, so the search succeeds by coming round to it again.
    EXPECT_EQ(execute_command_text("next-misspelling"), TRUE) << "still misspelled";
}

TEST_F(SpellCommands, IgnoreWordLastsTheSessionOnly)
{
    load_buffer("wrld");
    ASSERT_EQ(execute_command_text("ignore-word"), TRUE);
    EXPECT_EQ(execute_command_text("next-misspelling"), FALSE);
    // The personal list's path lies in this directory, so a write to it would show up here.
    EXPECT_EQ(directory_listing(home.path()), "") << "nothing written";
}

TEST_F(SpellCommands, TheMacroFunctionTellsAWordSpelledRight)
{
    struct { const char* line; const char* value; } cases[] = {
        {"set %r &spl ሰላም", "TRUE"},
        {"set %r &spl ኢትዮጰያ", "FALSE"},
        {"set %r &spl hello", "TRUE"},
        {"set %r &spl wrld", "FALSE"},
        {"set %r &spl a", "TRUE"},     // too short to check
        {"set %r &spl 123", "TRUE"},   // no word
    };
    for (const auto& c : cases) {
        ASSERT_EQ(execute_command_text(c.line), TRUE) << c.line;
        EXPECT_STREQ(evaluate_token("%r"), c.value) << c.line;
    }
}

TEST_F(SpellCommands, WithoutAListTheCommandsSayWhyAndChangeNothing)
{
    // Both languages are missing, so neither list can answer; each command has to name aspell-am.
    stub_lists().missing = {"am", "en"};
    load_buffer("ኢትዮጰያ");
    for (const char* command : {"spell-word", "next-misspelling", "spell-buffer", "add-word"}) {
        EXPECT_EQ(execute_command_text(command), FALSE) << command;
        EXPECT_NE(message().find("aspell-am"), std::string::npos) << command << ": " << message();
    }
    EXPECT_EQ(buffer_text(), "ኢትዮጰያ");
}

} // namespace
