/*
 * Checks literal searching through the commands that prompt for a pattern, the hunt commands that
 * repeat it, and direct calls to the scanner underneath. A test loads text, which puts point at
 * the start, queues its replies before the command that reads them, and then judges the result by
 * status and by where point ends up. The pattern outlives a command, so within a test an empty
 * reply or a hunt continues with the one set earlier. The display expansion rows need no editor
 * and run on a plain parameterised fixture.
 */
#include "search/search.h"

#include <cstring>
#include <string>
#include <vector>

#include "command/commands.h"
#include "screen/message_catalogue.h"
#include "search_fixture.h"

namespace search_test {
namespace {

class Search : public SearchTest {};

// In "xaby" the match covers offsets 1 to 3, so forward ends at 3. Reverse starts from 4, past the
// match, and ends at 1.
TEST_F(Search, ForwardLeavesPointAfterMatchReverseAtItsStart)
{
    load("xaby");
    reply("ab");
    EXPECT_EQ(search_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 3));
    EXPECT_STREQ(match_text(), "ab");

    set_point(0, 4);
    reply("ab");
    EXPECT_EQ(search_reverse(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 1));
    EXPECT_STREQ(match_text(), "ab");
}

// The pattern is "ABC" for each row. A found match covers offsets 1 to 4, and a failed search must
// leave point at 0.
struct CaseRow {
    const char* text;
    int modes;
    bool found;
};

class SearchCase : public SearchTest, public testing::WithParamInterface<CaseRow> {};

TEST_P(SearchCase, ExactDecidesCase)
{
    const CaseRow& row = GetParam();
    load(row.text);
    set_modes(row.modes);
    reply("ABC");
    EXPECT_EQ(search_forward(FALSE, 1), row.found ? TRUE : FALSE);
    EXPECT_EQ(point(), std::make_pair(0, row.found ? 4 : 0));
    if (!row.found) {
        EXPECT_EQ(message(), msg(Msg::NotFound));
    }
}

// MODE_MAGIC without MODE_EXACT still ignores case, which the last row pins down.
INSTANTIATE_TEST_SUITE_P(Rows, SearchCase,
                         testing::Values(CaseRow{"xabc", 0, true}, CaseRow{"xaBc", 0, true},
                                         CaseRow{"xabc", MODE_EXACT, false}, CaseRow{"xABC", MODE_EXACT, true},
                                         CaseRow{"xabc", MODE_MAGIC, true}));

TEST_F(Search, EmptyReplyReusesOldPatternAndNoneFails)
{
    load("ab ab ab");
    // An empty reply still queues the terminator, so the prompt is answered and the test is not
    // starved.
    reply("");
    EXPECT_EQ(search_forward(FALSE, 1), FALSE);   // no pattern yet
    EXPECT_EQ(point(), std::make_pair(0, 0));
    reply("ab");
    EXPECT_EQ(search_forward(FALSE, 1), TRUE);
    reply("");
    EXPECT_EQ(search_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 5));
}

TEST_F(Search, AbortReplyIsReturned)
{
    load("ab");
    reply("\a");
    EXPECT_EQ(search_forward(FALSE, 1), ABORT);
}

// The matches start at 0, 3, 6 and 9. Three forward end at 8, two backward from there go to 6 and
// then 3, and the count of 9 gets through the last three matches before it fails at 11.
TEST_F(Search, CountFindsSuccessiveMatchesAndNegativeReverses)
{
    load("ab ab ab ab");
    reply("ab");
    EXPECT_EQ(search_forward(TRUE, 3), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 8));
    reply("");
    EXPECT_EQ(search_forward(TRUE, -2), TRUE);   // backward twice
    EXPECT_EQ(point(), std::make_pair(0, 3));
    // A count beyond the matches keeps those made and fails.
    reply("");
    EXPECT_EQ(search_forward(TRUE, 9), FALSE);
    EXPECT_EQ(point(), std::make_pair(0, 11));
}

TEST_F(Search, NeverWraps)
{
    load("ab\nxx");
    set_point(1, 0);
    reply("ab");
    EXPECT_EQ(search_forward(FALSE, 1), FALSE);
    EXPECT_EQ(point(), std::make_pair(1, 0));
    // Point is now inside the only match. Reverse needs a match that ends at or before point, and
    // this one ends at 2.
    set_point(0, 1);
    reply("");
    EXPECT_EQ(search_reverse(FALSE, 1), FALSE);
    EXPECT_EQ(point(), std::make_pair(0, 1));
}

TEST_F(Search, AtEndOfBufferFailsWithoutMoving)
{
    load("abc\nabc");
    set_point(1, 3);
    reply("c");
    EXPECT_EQ(search_forward(FALSE, 1), FALSE);
    EXPECT_EQ(point(), std::make_pair(1, 3));
}

TEST_F(Search, LineEndInPatternMatchesAcrossLines)
{
    load("one\ntwo\nthree");
    // The carriage return stands for a line break in a pattern, and reply() sends it unquoted,
    // unlike other control characters.
    reply("e\rt");
    EXPECT_EQ(search_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(1, 1));
    EXPECT_STREQ(match_text(), "e\rt");
    set_point(2, 5);
    reply("o\rt");
    EXPECT_EQ(search_reverse(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(1, 2));
}

// Where char is signed these bytes are negative, so code that indexes or compares by character has
// to treat them as unsigned. The second match covers offsets 6 to 8.
TEST_F(Search, HighBytesAreOrdinaryCharacters)
{
    load("a\x80\xfe\xfd z\xfe\xfd");
    reply("\xfe\xfd");
    EXPECT_EQ(search_forward(TRUE, 2), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 8));
    reply("\x80\xfe");
    EXPECT_EQ(search_reverse(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 1));
}

// The scanner against a simple reference: every position, both directions,
// patterns whose jumps land on line ends and repeated letters.
TEST_F(Search, ScannerAgreesWithReference)
{
    const std::string body = "abaabcab\nbcabcaa\n\naabcabcab\nc";
    const char* patterns[] = {"ab", "abc", "aab", "b\rb", "a\r\ra", "cab", "bca", "a", "\r", "ca\r"};
    load(body);
    // Swapping one character for one keeps the offsets equal, so a position in flat is also a
    // position in the loaded text.
    std::string flat = body;
    for (char& c : flat)
        if (c == '\n')
            c = '\r';
    // Offsets of each line start in flat.
    std::vector<int> starts{0};
    for (size_t i = 0; i < flat.size(); ++i)
        if (flat[i] == '\r')
            starts.push_back(static_cast<int>(i) + 1);
    auto to_flat = [&](std::pair<int, int> p) {
        // Past the final line end.
        if (p.first < 0)
            return static_cast<int>(flat.size()) + 1;
        return starts[static_cast<size_t>(p.first)] + p.second;
    };
    for (const char* pat : patterns) {
        set_search_pattern(pat);
        int m = static_cast<int>(std::strlen(pat));
        for (size_t line = 0; line < starts.size(); ++line) {
            int end = line + 1 < starts.size() ? starts[line + 1] - 1 : static_cast<int>(flat.size());
            for (int off = 0; off <= end - starts[line]; ++off) {
                int from = starts[line] + off;
                // Forward: first match starting at or after from, ending
                // within the text or on the final line end.
                std::string hay = flat + "\r";
                size_t f = hay.find(pat, static_cast<size_t>(from));
                // From the very end of the text the scan fails at once, although hay still holds a
                // line end there that "\r" would match.
                bool at_last_end = from == static_cast<int>(flat.size());
                set_point(static_cast<int>(line), off);
                Status st = scan_plain(pat, FORWARD, AT_END);
                if (f == std::string::npos || at_last_end) {
                    EXPECT_EQ(st, FALSE) << pat << " from " << from;
                } else {
                    ASSERT_EQ(st, TRUE) << pat << " from " << from;
                    EXPECT_EQ(to_flat(point()), static_cast<int>(f) + m) << pat << " from " << from;
                }
                // Backward: last match ending at or before from.
                size_t b = from - m >= 0 ? flat.rfind(pat, static_cast<size_t>(from - m)) : std::string::npos;
                // The forward scan may have moved point, so it is put back before scanning the
                // other way.
                set_point(static_cast<int>(line), off);
                // The backward scan takes the pattern reversed, which set_search_pattern()
                // prepared above for this pat.
                st = scan_plain(reversed_search_pattern(), BACKWARD, AT_START);
                if (b == std::string::npos) {
                    EXPECT_EQ(st, FALSE) << pat << " back from " << from;
                } else {
                    ASSERT_EQ(st, TRUE) << pat << " back from " << from;
                    EXPECT_EQ(to_flat(point()), static_cast<int>(b)) << pat << " back from " << from;
                }
            }
        }
    }
}

// The tables are made for a different pattern on purpose. scan_plain() has to notice this and
// still stop at the right place, 4 forward and 5 backward.
TEST_F(Search, ScannerRebuildsTablesMadeForAnotherPattern)
{
    load("xxabyab");
    set_jump_tables("a");
    EXPECT_EQ(scan_plain("ab", FORWARD, AT_END), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 4));
    set_jump_tables("q");
    set_point(0, 7);
    EXPECT_EQ(scan_plain("ba", BACKWARD, AT_START), TRUE);   // "ab" reversed
    EXPECT_EQ(point(), std::make_pair(0, 5));
}

TEST_F(Search, HuntWithoutPatternFails)
{
    load("ab");
    EXPECT_EQ(hunt_forward(FALSE, 1), FALSE);
    EXPECT_EQ(message(), msg(Msg::NoPattern));
    EXPECT_EQ(hunt_backward(FALSE, 1), FALSE);
}

TEST_F(Search, HuntContinuesWithCurrentPattern)
{
    load("ab ab ab");
    reply("ab");
    EXPECT_EQ(search_forward(FALSE, 1), TRUE);
    EXPECT_EQ(hunt_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 5));
    // Point stands just after the second match, so going backward finds that same match again and
    // stops at its start, 3.
    EXPECT_EQ(hunt_backward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 3));
    EXPECT_EQ(hunt_forward(TRUE, -1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 0));
}

TEST_F(Search, HuntCompilesWhenMagicTurnedOnLater)
{
    load("axc abc");
    reply("a.c");
    EXPECT_EQ(search_forward(FALSE, 1), FALSE);   // literal without MAGIC
    set_modes(MODE_MAGIC);
    // No new reply is given: the hunt itself has to take the stored "a.c" as a magic pattern. The
    // failed search left point at 0, so "axc" is found and point ends at 3.
    EXPECT_EQ(hunt_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 3));
}

// The room includes the terminating null, and whole is false when the text had to be cut.
struct ExpandRow {
    const char* text;
    int room;
    const char* out;
    bool whole;
};

class Expand : public testing::TestWithParam<ExpandRow> {};

TEST_P(Expand, ShowsControlsAndCutsWithDollar)
{
    const ExpandRow& row = GetParam();
    char out[80];
    // Filled with a non-null byte so that a missing terminator shows up. In a zeroed array the
    // comparison would pass without one.
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(expand_for_display(row.text, out, row.room), row.whole);
    EXPECT_STREQ(out, row.out);
    EXPECT_LE(std::strlen(out) + 1, static_cast<size_t>(row.room));
}

// A carriage return becomes <NL> and a percent sign is doubled. A cut never splits an expansion:
// with room for 9, "abc<NL>$" and its null fill the space exactly, and the second line break is
// dropped whole.
INSTANTIATE_TEST_SUITE_P(Rows, Expand,
                         testing::Values(ExpandRow{"a\rb", 64, "a<NL>b", true},
                                         ExpandRow{"\x01\x7f%", 64, "^A^?%%", true},
                                         ExpandRow{"\xe0\xfd", 64, "\xe0\xfd", true},
                                         ExpandRow{"abcdefgh", 8, "abcde$", false},
                                         ExpandRow{"abc\r\r", 9, "abc<NL>$", false},
                                         ExpandRow{"", 4, "", true}));

TEST_F(Search, SetSearchPatternRebuildsTables)
{
    load("xxabyy");
    // Setting the pattern directly must leave it ready for a hunt with no prompt before it.
    // Without MODE_EXACT "AB" matches the lower-case text at 2 to 4.
    set_search_pattern("AB");
    EXPECT_STREQ(search_pattern(), "AB");
    EXPECT_EQ(hunt_forward(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 4));
    set_replacement_text("q");
    EXPECT_STREQ(replacement_text(), "q");
}

TEST_F(Search, SearchTerminatorStartsAsEscape)
{
    // The terminator is held as a flag plus a letter, not as the raw byte. Control-[ is ESC, the
    // byte reply() puts after an answer.
    EXPECT_EQ(search_terminator(), CONTROL_FLAG | '[');
    set_search_terminator(CONTROL_FLAG | 'M');
    EXPECT_EQ(search_terminator(), CONTROL_FLAG | 'M');
}

} // namespace
} // namespace search_test
