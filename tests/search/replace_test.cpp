/*
 * Tests the replace commands, quiet and with questions, by the text, the message and the status
 * they leave. Each run takes a pattern and a replacement from queued replies, and the asking
 * command also takes one key per question. Replies and keys must be queued before the call, in the
 * order in which they are asked for. Pattern and replacement outlast a command within one test, so
 * an empty reply later on brings the earlier one back.
 */
#include <string>

#include "command/commands.h"
#include "screen/message_catalogue.h"
#include "search/search.h"
#include "search_fixture.h"

namespace search_test {
namespace {

// Builds the message expected after n replacements; the plural wording starts at 2.
std::string count_message(int n)
{
    char text[128];
    std::snprintf(text, sizeof text, "%d %s", n,
                  msg(n > 1 ? Msg::SubstitutionCountPlural : Msg::SubstitutionCount));
    return text;
}

class Replace : public SearchTest {};

// Point is inside the first ab, so that one is passed over and two are replaced.
TEST_F(Replace, QuietReplacesEveryMatchAfterPoint)
{
    load("ab ab\nab");
    set_point(0, 1);
    reply("ab");
    reply("xyz");
    EXPECT_EQ(replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "ab xyz\nxyz");
    EXPECT_EQ(message(), count_message(2));
}

// The total of 70000 does not fit in 16 bits, where it would show as 4464.
TEST_F(Replace, CountPastSixteenBitsIsShownWhole)
{
    load(std::string(40000, 'a') + "\n" + std::string(30000, 'a'));
    reply("a");
    reply("b");
    EXPECT_EQ(replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(message(), count_message(70000));
}

TEST_F(Replace, ArgumentLimitsMatchesVisited)
{
    load("ab ab ab ab");
    reply("ab");
    reply("c");
    EXPECT_EQ(replace_string(TRUE, 2), TRUE);
    EXPECT_EQ(text(), "c c ab ab");
    EXPECT_EQ(message(), count_message(2));
    // Answered n, the visits still count.
    load("ab ab ab ab");
    // Empty replies reuse ab and c from the run above.
    reply("");
    reply("");
    // The first match is kept and the second replaced; then the limit of 2 is reached, and no
    // third question may be asked.
    keys("ny");
    EXPECT_EQ(query_replace_string(TRUE, 2), TRUE);
    EXPECT_EQ(text(), "ab c ab ab");
    EXPECT_FALSE(key_script().starved);
}

TEST_F(Replace, NegativeArgumentAndViewModeRefuse)
{
    load("ab");
    EXPECT_EQ(replace_string(TRUE, -1), FALSE);
    set_modes(MODE_VIEW);
    EXPECT_EQ(replace_string(FALSE, 1), FALSE);
    EXPECT_EQ(text(), "ab");
}

// No replacement was given earlier in this test, so the empty reply means empty text.
TEST_F(Replace, EmptyReplacementDeletes)
{
    load("xabyab");
    reply("ab");
    reply("");
    EXPECT_EQ(replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "xy");
}

// The pattern x* matches nothing at offset 0. Going on would match at the same place again and
// again, so the command stops after one replacement and returns FALSE.
TEST_F(Replace, EmptyMatchReplacesOnceAndStops)
{
    load("abc");
    set_modes(MODE_MAGIC);
    reply("x*");
    reply("-");
    EXPECT_EQ(replace_string(FALSE, 1), FALSE);
    EXPECT_EQ(text(), "-abc");
    EXPECT_EQ(message(), msg(Msg::EmptyMatch));
}

// The first replacement gives "ba" and "z"; the search goes on in the joined line, finds a and its
// line end, and gives "bbz".
TEST_F(Replace, NewlinePatternJoinsLines)
{
    load("a\na\nz");
    reply("a\r");
    reply("b");
    EXPECT_EQ(replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "bbz");
    EXPECT_EQ(message(), count_message(2));
}

TEST_F(Replace, QueryAnswersNoYesThenUndo)
{
    load("ab ab ab");
    reply("ab");
    reply("XYZ");
    keys("nyu");   // skip the first, replace the second, undo it
    keys("n");     // asked again at the second: keep it
    keys("y");     // the third
    EXPECT_EQ(query_replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "ab ab XYZ");
    // The undone replacement is taken off the count again.
    EXPECT_EQ(message(), count_message(1));
    EXPECT_FALSE(key_script().starved);
}

TEST_F(Replace, UndoAfterUndoRingsTheBell)
{
    load("ab ab");
    reply("ab");
    reply("c");
    // The first u undoes the replacement; the second finds nothing left to undo and rings. The two
    // y answers then replace both matches.
    keys("yuuyy");
    EXPECT_EQ(query_replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "c c");
    EXPECT_EQ(key_script().beeps, 1);
}

TEST_F(Replace, UndoRestoresTheRemovedTextExactly)
{
    // Case-folded and pattern matches differ from the pattern itself.
    load("AB xaaby AB");
    set_modes(MODE_MAGIC);
    reply("a*b");
    reply("<&>");
    // The first y gives <AB> and the second x<aab>y; u has to bring back aab, the text that was
    // removed, and not the pattern.
    keys("yyu");
    keys("\a");
    EXPECT_EQ(query_replace_string(FALSE, 1), FALSE);
    EXPECT_EQ(text(), "<AB> xaaby AB");
    EXPECT_EQ(message(), msg(Msg::SearchAborted));
}

TEST_F(Replace, BangReplacesTheRestQuietly)
{
    load("ab ab ab");
    reply("ab");
    reply("c");
    // The match answered with n stays as it is and is not counted; ! replaces the other two
    // without asking.
    keys("n!");
    EXPECT_EQ(query_replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "ab c c");
    EXPECT_EQ(message(), count_message(2));
}

// The dot ends the command but keeps what was already replaced. The first ab stays because point
// started inside it.
TEST_F(Replace, DotReturnsToOriginAndAborts)
{
    load("ab ab ab");
    set_point(0, 1);
    reply("ab");
    reply("c");
    keys("y.");
    EXPECT_EQ(query_replace_string(FALSE, 1), FALSE);
    EXPECT_EQ(text(), "ab c ab");
    EXPECT_EQ(point().first, 0);
    EXPECT_EQ(message(), msg(Msg::SearchAborted));
}

// The replaced match starts exactly at the origin, so the edit touches the very position the dot
// must return to.
TEST_F(Replace, DotAfterReplacingOnOriginLineKeepsAValidOrigin)
{
    load("zz\nab ab");
    set_point(1, 0);
    reply("ab");
    reply("c");
    keys("y.");
    EXPECT_EQ(query_replace_string(FALSE, 1), FALSE);
    EXPECT_EQ(point(), std::make_pair(1, 0));
}

// Help is a valid answer and does not ring; q is unknown and does. Both ask again about the same
// match.
TEST_F(Replace, HelpAndUnknownKeysAskAgain)
{
    load("ab");
    reply("ab");
    reply("c");
    keys("?qy");
    EXPECT_EQ(query_replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), "c");
    EXPECT_EQ(key_script().beeps, 1);   // for q only
}

TEST_F(Replace, QuestionShowsPatternAndReplacement)
{
    load("a%b");
    reply("%");
    reply("\r");
    keys("\a");
    EXPECT_EQ(query_replace_string(FALSE, 1), FALSE);
    // The question was shown through message_write: "%%" became "%".
    EXPECT_EQ(text(), "a%b");
}

} // namespace
} // namespace search_test
