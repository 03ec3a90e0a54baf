// Misspelled words underlined on screen, through the fake host, with word
// lists that stand in for Aspell's: what is marked, when, what is asked of
// the lists, and that with $spell off the screen is as it always was.
#include <gtest/gtest.h>

#include <string>

#include "macro/command_line.h"
#include "macro/env_vars.h"
#include "platform/font_map.h"
#include "platform/screen_cell.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/window_commands.h"
#include "spell/spell.h"
#include "support/editor_fixture.h"
#include "support/font_scope.h"
#include "support/stub_dictionary.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

// Fixture for the spelling marks: the editor runs over stub word lists, and marks() reads the
// underlines back from the fake screen. Marks come from redrawing, so a test that changes $spell
// calls redraw() or types something before it looks.
class SpellMarks : public LatinEditorTest {
protected:
    StubDictionaryScope lists;

    void SetUp() override
    {
        LatinEditorTest::SetUp();
        // Words outside this set count as misspelled. ኢትዮጰያ, used below, differs from the listed
        // ኢትዮጵያ in one letter.
        stub_lists().right = {"ሰላም", "ኢትዮጵያ", "hello", "world", "ab"};
    }
    void load_utf8(std::string_view text)
    {
        current_buffer()->encoding = Encoding::Utf8;
        load_buffer(text);
    }
    // A failed ASSERT_EQ returns from this helper only; the calling test runs on.
    void spell(bool on) { ASSERT_EQ(execute_command_text(on ? "set $spell TRUE" : "set $spell FALSE"), TRUE); }
    void redraw() { (void)update_display(true); }
    // A row's underlined cells as "_", the others as ".", to the last
    // underlined one.
    std::string marks(int row) const
    {
        std::string out;
        for (int c = 0; c < 80; ++c)
            out += (host.style(row, c) & STYLE_UNDERLINE) ? '_' : '.';
        // With no underlined cell find_last_not_of() gives npos, and npos + 1 wraps to 0, so the
        // whole row is erased and marks() returns "".
        out.erase(out.find_last_not_of('.') + 1);
        return out;
    }
};

TEST_F(SpellMarks, UnderlinesMisspelledWordsOnlyInBothScripts)
{
    // Each letter takes one cell. In row 0 ሰላም and a blank fill columns 0 to 3, so ኢትዮጰያ is marked
    // from column 4 to 8, and wrld from column 16.
    load_utf8("ሰላም ኢትዮጰያ hello wrld\nኢትዮጵያ። ሰላምምም፣ ab");
    type("^N^E");   // point away from the words of the first row
    spell(true);
    redraw();
    EXPECT_EQ(marks(0), "...._____.......____");
    EXPECT_EQ(marks(1), "......._____") << "the word at point waits, the others are marked";
}

TEST_F(SpellMarks, OffOrWithoutAListTheScreenIsAsBefore)
{
    load_utf8("ሰላም ኢትዮጰያ wrld\nxyzzy");
    redraw();
    const std::string before = host.screen_text();
    spell(true);
    spell(false);
    redraw();
    EXPECT_EQ(host.screen_text(), before);
    // Underlines are checked apart from the text, on all 25 rows, mode line and message line
    // included.
    for (int r = 0; r < 25; ++r)
        EXPECT_EQ(marks(r), "") << "row " << r;
    EXPECT_STREQ(read_environment_variable("spell"), "FALSE");
}

TEST_F(SpellMarks, TheModeLineShowsSpellWhileOn)
{
    load_utf8("ሰላም");
    redraw();
    // Row 23 of 25 is the mode line, just above the message line.
    EXPECT_EQ(host.row_utf8(23).find("SPELL"), std::string::npos);
    spell(true);
    redraw();
    EXPECT_NE(host.row_utf8(23).find("(SPELL)"), std::string::npos) << host.row_utf8(23);
    spell(false);
    redraw();
    EXPECT_EQ(host.row_utf8(23).find("SPELL"), std::string::npos);
}

TEST_F(SpellMarks, WithoutTheAmharicListTurningItOnSaysWhyAndStaysOff)
{
    stub_lists().missing = {"am"};
    load_utf8("ኢትዮጰያ");
    // Run directly and not through spell(), which insists on TRUE: here the command itself must
    // fail.
    EXPECT_EQ(execute_command_text("set $spell TRUE"), FALSE);
    redraw();
    EXPECT_STREQ(read_environment_variable("spell"), "FALSE");
    EXPECT_NE(std::string(last_message()).find("no word list for am"), std::string::npos) << last_message();
    EXPECT_EQ(marks(0), "");
    type("abc");   // the editor goes on
    EXPECT_EQ(buffer_text(), "abcኢትዮጰያ");
}

TEST_F(SpellMarks, WithoutTheLatinListLatinWordsAreNotChecked)
{
    stub_lists().missing = {"en"};
    load_utf8("wrld ኢትዮጰያ x");
    type("^E");
    // A missing Latin list, unlike a missing Amharic one, does not stop $spell from being turned
    // on.
    spell(true);
    redraw();
    EXPECT_EQ(marks(0), "....._____");
    ASSERT_EQ(execute_command_text("set $spelllatin \"\""), TRUE);
    stub_lists().missing.clear();
    // The list is opened by setting the variable while $spell stays on. The expected marks then
    // gain wrld but not x, the word at point.
    ASSERT_EQ(execute_command_text("set $spelllatin en"), TRUE) << "a list that is there now opens";
    redraw();
    EXPECT_EQ(marks(0), "____._____");
}

TEST_F(SpellMarks, ARedrawOfAnUnchangedScreenAsksTheListsNothing)
{
    load_utf8("ሰላም ኢትዮጰያ hello wrld\nwrld wrld ሰላም");
    type("^N^N");
    spell(true);
    redraw();
    const int asked = stub_lists().checks;
    // Seven words are on screen but only four differ: ሰላም, ኢትዮጰያ, hello and wrld. The full redraw
    // and the moves of point below must add nothing to the count.
    EXPECT_EQ(asked, 4) << "each word once, however often it is shown";
    (void)clear_and_redraw(FALSE, 1);
    redraw();
    type("^P^P");
    EXPECT_EQ(stub_lists().checks, asked);
    EXPECT_EQ(marks(1), "____.____");
}

TEST_F(SpellMarks, AWordBeingTypedIsMarkedWhenPointLeavesIt)
{
    // The newline gives the ^N at the end of the test a second line to move to.
    load_utf8("hello\n");
    spell(true);
    type("^E xq");
    EXPECT_EQ(marks(0), "") << "still being typed";
    type("z");
    EXPECT_EQ(marks(0), "");
    type(" ");
    EXPECT_EQ(marks(0), "......___");
    // ^B steps back over the blank to the end of xqz, so qq makes it xqzqq. The mark grows from
    // three cells to five once ^N leaves the line.
    type("^Bqq^N");   // typing in it again, then leaving by moving away
    EXPECT_EQ(marks(0), "......_____");
}

TEST_F(SpellMarks, ACodePageBufferIsCheckedThroughTheFontMap)
{
    // The font map is put in force before the text is converted, and stays so until the test ends,
    // so that conversion, display and checking share one map.
    FontScope font(ethiopic_font_map());
    load_buffer(utf8_to_code_page("ሰላም ሰላምምም ሰላም") + "\n");
    ASSERT_EQ(current_buffer()->encoding, Encoding::CodePage);
    spell(true);
    type("^N");
    EXPECT_EQ(marks(0), "...._____");
    EXPECT_EQ(stub_lists().checks, 2) << "asked in Unicode, once per word";
}

TEST_F(SpellMarks, ALongLineIsCheckedOnlyAsFarAsItIsShown)
{
    std::string text;
    // Built a piece at a time: GCC 12 at -O3 warns falsely (-Wrestrict) of
    // a sum of strings here.
    for (int i = 0; text.size() < 5 * 1024 * 1024; ++i) {
        // The first pieces are "w0x abcq " and "w1x abdq ". The numbered words never repeat, so
        // remembered answers cannot keep the count low.
        text += 'w';
        text += std::to_string(i);
        text += "x ab";
        text += static_cast<char>('c' + i % 20);
        text += "q ";
    }
    load_utf8(text + "\nend");
    type("^N");
    spell(true);
    redraw();
    // A piece is at least nine characters long, so 80 columns show about 18 words. The limit of 40
    // leaves some slack yet is far below the number of words in the line.
    EXPECT_LT(stub_lists().checks, 40) << "words past the right edge were asked";
    EXPECT_FALSE(marks(0).empty());
}

TEST_F(SpellMarks, AWordScrolledPartlyOffIsMarkedWhereItIsShown)
{
    // wrld starts at column 85, beyond an 80-column row, so it can only be seen once the window
    // has scrolled. Where it lands depends on the scrolling, hence the loose check for some
    // underline.
    load_utf8(std::string(85, ' ') + "wrld ab");
    type("^E");   // the window scrolls sideways
    spell(true);
    redraw();
    Window* w = current_window();
    ASSERT_GT(w->first_column, 0);
    EXPECT_NE(marks(0).find('_'), std::string::npos);
}

TEST_F(SpellMarks, AWrappedWindowMarksEachRowItShows)
{
    // The first row breaks after the blank before ኢትዮጰያ.
    std::string text;
    // 25 times "ab " fills 75 columns, and the five-letter ኢትዮጰያ moves whole to the next row.
    // Marks on row 1 must count from that row's own start, not from column 75 of the line.
    for (int i = 0; i < 25; ++i)
        text += "ab ";
    load_utf8(text + "ኢትዮጰያ ሰላም wrld\nend");
    ASSERT_EQ(execute_command_text("set $softwrap TRUE"), TRUE);
    type("^N^N");
    spell(true);
    redraw();
    EXPECT_EQ(marks(0), "");
    EXPECT_EQ(marks(1), "_____.....____") << host.screen_text();
    EXPECT_EQ(host.row_utf8(1).rfind("ኢትዮጰያ", 0), 0u) << host.screen_text();
    // Point goes to the end of wrld, on the second row of the wrapped line, and the text typed
    // there lengthens that row.
    type("^P^E xq");
    EXPECT_EQ(marks(1), "_____.....____") << "the word being typed waits";
    type("^N");
    EXPECT_EQ(marks(1), "_____.....____.__") << "and is marked once point leaves it";
}

} // namespace
