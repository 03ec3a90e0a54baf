/*
 * Drives the incremental search in both directions with queued keystrokes, then checks point, the
 * kept pattern, the echo line, the bells and the return status. Most tests load a text, queue the
 * keys and call the search command directly; a smaller group sends raw bytes through the command
 * loop, so that the key bindings and the pushed-back key take part as well. The keys must be
 * queued before the command runs, because it reads them until something ends the search. A false
 * starved flag afterwards shows that the command never asked for a key beyond those queued.
 */
#include <string>

#include "command/command_loop.h"
#include "command/commands.h"
#include "base/key_code.h"
#include "command/prompt.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "search/search.h"
#include "search_fixture.h"

namespace search_test {
namespace {

constexpr char ESC = 0x1B;

class ISearch : public SearchTest {};

// Point stands after the match: a gives 2, ab gives 3, and ^S moves on to the second ab and gives
// 6. Backspace drops the ^S, not the b, so point is 3 again and the pattern is still ab.
TEST_F(ISearch, FollowsTypingThenControlSThenBackspace)
{
    load("xabyab");
    keys("a");
    keys("b");
    keys("\x13");    // ^S: the next match
    keys("\x08");    // backspace: replay a, b from the start
    keys(std::string(1, ESC));
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 3));
    EXPECT_FALSE(key_script().starved);
    EXPECT_STREQ(search_pattern(), "ab");
}

// One key sequence run on "xabyab"; the test adds the closing ESC itself, so the rows leave it
// out.
struct StepRow {
    const char* keys;
    int offset;          // point after the keys and ESC
};

class ISearchSteps : public SearchTest, public testing::WithParamInterface<StepRow> {};

TEST_P(ISearchSteps, PointAfterKeys)
{
    load("xabyab");
    keys(GetParam().keys);
    keys(std::string(1, ESC));
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, GetParam().offset));
    EXPECT_FALSE(key_script().starved);
}

// Typing B finds b, since case is folded here. The pattern "ay" occurs nowhere, so point stays at
// 2, where a alone had matched. With ^S then ^R the search turns round at 6 and lands on the start
// of that match, 4. The last row is ^Q and A, with A written as \x41 because a hex escape would
// otherwise take the letter as one more digit.
INSTANTIATE_TEST_SUITE_P(Rows, ISearchSteps,
                         testing::Values(StepRow{"a", 2}, StepRow{"ab", 3}, StepRow{"ab\x13", 6},
                                         StepRow{"ab\x08", 2}, StepRow{"ab\x13\x08", 3},
                                         StepRow{"aB", 3}, StepRow{"ya", 5}, StepRow{"ay", 2}, StepRow{"ab\x13\x12", 4},
                                         StepRow{"\x11\x41", 2}));

// No ESC is queued: with nothing typed yet, the backspace alone has to end the search, and a
// further read would set starved.
TEST_F(ISearch, BackspaceFirstEndsAtOnce)
{
    load("xabyab");
    set_point(0, 1);
    keys("\x08");
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 1));
    EXPECT_FALSE(key_script().starved);
}

// The old pattern is found without being typed: y is at 3, so the match ends at 6.
TEST_F(ISearch, ControlSFirstReusesOldPattern)
{
    load("xabyab");
    set_search_pattern("yab");
    keys("\x13");
    keys(std::string(1, ESC));
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 6));
    EXPECT_EQ(echo(), "yab");
}

// The search had moved point to 6 before ^G; the abort has to put it back at 1, where it started.
TEST_F(ISearch, AbortRestoresPointAndReportsFailure)
{
    load("xabyab");
    set_point(0, 1);
    keys("yab\x07");
    EXPECT_EQ(incremental_search(FALSE, 1), FALSE);
    EXPECT_EQ(point(), std::make_pair(0, 1));
    EXPECT_EQ(message(), msg(Msg::SearchFailed));
}

// The characters that fail stay in the pattern, though point keeps the last good match, a, which
// ends at 2.
TEST_F(ISearch, FailingCharactersRingButStillEndWithTrue)
{
    load("xabyab");
    keys("aq");
    keys("z");
    keys(std::string(1, ESC));
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 2));
    EXPECT_EQ(key_script().beeps, 2);
    EXPECT_STREQ(search_pattern(), "aqz");
}

TEST_F(ISearch, ControlKeyEndsSearchAndIsPushedBack)
{
    load("xabyab");
    keys("ya\x01");
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    // Queued only after the search has returned, so the search cannot have read it.
    EXPECT_EQ(point(), std::make_pair(0, 5));
    // The command loop reads the pushed key next, then the terminal again.
    keys("q");
    EXPECT_EQ(get_key(), CONTROL_FLAG | 'A');
    EXPECT_EQ(get_key(), 'q');
}

TEST_F(ISearch, ControlMMatchesALineEnd)
{
    load("ab\ncd\nbc");
    keys("b\rc");
    keys(std::string(1, ESC));
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(1, 1));
    EXPECT_EQ(echo(), "b<NL>c");
}

// The tab takes five characters in the echo but is one character of text, hence offset 3.
TEST_F(ISearch, EchoForms)
{
    load("a\tb");
    keys("a\tb");
    keys(std::string(1, ESC));
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(echo(), "a<TAB>b");
    EXPECT_EQ(point(), std::make_pair(0, 3));
}

TEST_F(ISearch, ReverseStartsBeforePointAndLandsAtMatchStart)
{
    load("abxab");
    set_point(0, 5);
    keys("ab");
    keys(std::string(1, ESC));
    EXPECT_EQ(reverse_incremental_search(FALSE, 1), TRUE);
    // Point first steps back one character, so the search runs from there.
    EXPECT_EQ(point(), std::make_pair(0, 3));
}

// The a at 6 has no b after it, so the longer pattern must move back to the match at 3.
TEST_F(ISearch, ReverseFindsPrevious)
{
    load("abxabxa");
    set_point(0, 7);
    keys("ab");
    keys(std::string(1, ESC));
    EXPECT_EQ(reverse_incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 3));
}

// The pattern holds 127 characters. The 128th key ends the search without an ESC, and the match of
// the first 127 stands.
TEST_F(ISearch, PatternFullEndsWithTrue)
{
    load(std::string(200, 'a'));
    keys(std::string(128, 'a'));
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(message(), msg(Msg::SearchStringTooLong));
    EXPECT_EQ(std::string(search_pattern()).size(), 127u);
    EXPECT_EQ(point(), std::make_pair(0, 127));
}

TEST_F(ISearch, KeyRecordFullEndsAsTerminator)
{
    // Each repeat moves the match on by one character, so the text must be longer than the 255
    // keys for none of them to fail.
    load(std::string(300, 'a'));
    // A character and 254 repeats fill the record; no 256th key is read.
    keys("a" + std::string(254, '\x13'));
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(message(), msg(Msg::CommandTooLong));
    EXPECT_FALSE(key_script().starved);
    EXPECT_TRUE(key_script().bytes.empty());
}

} // namespace
} // namespace search_test

namespace search_test {
namespace {

// Through the command loop and the default key bindings.
class ThroughKeys : public SearchTest {
protected:
    // Stops when both the queue and the pushed-back key are used up, or as soon as a command has
    // asked for a key that was not there. A negative pushed_key means that none is waiting.
    void run_keys(const std::string& raw)
    {
        keys(raw);
        // A key pushed back by the search is read by the next pass.
        while ((!key_script().bytes.empty() || g_editor.search.pushed_key >= 0) && !key_script().starved)
            command_loop_pass();
    }
};

TEST_F(ThroughKeys, ControlSWithPatternAndEscapeMovesPoint)
{
    load("xaby");
    // The literal is split because \x13 would take the following a and b as hex digits.
    run_keys("\x13" "ab\x1b");
    EXPECT_EQ(point(), std::make_pair(0, 3));
    EXPECT_FALSE(key_script().starved);
}

TEST_F(ThroughKeys, PushedBackControlAIsExecutedAtTheMatch)
{
    load("zz\nxabyab");
    run_keys("\x18S" "ya\x01");
    EXPECT_EQ(g_editor.search.pushed_key, -1);
    // beginning-of-line ran on the match's line.
    EXPECT_EQ(point(), std::make_pair(1, 0));
    EXPECT_FALSE(key_script().starved);
}

TEST_F(ThroughKeys, MetaRReplaces)
{
    load("ab ab");
    run_keys("\x1bR" "ab\x1b" "c\x1b");
    EXPECT_EQ(text(), "c c");
    EXPECT_FALSE(key_script().starved);
}

} // namespace
} // namespace search_test

namespace search_test {
namespace {

// The incremental search stops at 3. Hunting forward finds the ab at 4 and ends at 6; hunting
// backward from there meets the same ab and stops at its start, 4.
TEST_F(ISearch, HuntContinuesWithTheTypedPattern)
{
    load("xabyabzab");
    keys("ab\x1b");
    EXPECT_EQ(incremental_search(FALSE, 1), TRUE);
    EXPECT_EQ(hunt_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 6));
    EXPECT_EQ(hunt_backward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 4));
}

// With ^M as the terminator the carriage return ends the prompt and does not become part of the
// pattern.
TEST_F(ISearch, ChangedTerminatorEndsPrompts)
{
    load("xaby");
    set_search_terminator(CONTROL_FLAG | 'M');
    keys("ab\r");
    EXPECT_EQ(search_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 3));
    EXPECT_FALSE(key_script().starved);
}

} // namespace
} // namespace search_test
