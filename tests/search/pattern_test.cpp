/*
 * Checks the pattern matcher and the replacement compiler, both through the commands and by direct
 * calls. The commands take their pattern from queued replies, use the plain or the compiled
 * scanner depending on the pattern and the modes, and leave their result in point and the match
 * text. The direct tests set the pattern or replacement text in the editor state, compile it and
 * inspect the elements. Modes must be set before a pattern is compiled or searched for, since they
 * decide whether its special characters count and whether case matters.
 */
#include "search/pattern.h"

#include <cstdio>
#include <string>

#include "command/commands.h"
#include "screen/message_catalogue.h"
#include "search/search.h"
#include "search_fixture.h"

namespace search_test {
namespace {

// When found is false the end position and matched text are not looked at; the test then requires
// point to be where it started.
struct MagicRow {
    const char* text;      // '\n' separates lines
    // A line end is written '\r' here and in the matched text, unlike in the loaded text.
    const char* pattern;
    int modes;             // besides MAGIC
    int line, offset;      // where point starts
    bool found;
    int end_line, end_offset;   // point after a forward search
    const char* matched;
};

class MagicSearch : public SearchTest, public testing::WithParamInterface<MagicRow> {};

TEST_P(MagicSearch, ForwardSearch)
{
    const MagicRow& row = GetParam();
    load(row.text);
    set_modes(MODE_MAGIC | row.modes);
    set_point(row.line, row.offset);
    reply(row.pattern);
    EXPECT_EQ(search_forward(FALSE, 1), row.found ? TRUE : FALSE);
    if (row.found) {
        EXPECT_EQ(point(), std::make_pair(row.end_line, row.end_offset));
        EXPECT_STREQ(match_text(), row.matched);
    } else {
        EXPECT_EQ(point(), std::make_pair(row.line, row.offset));
    }
}

// A dot does not match a line end, but a negated class does unless it lists \r: [^x] joins a and c
// over two lines, [^x\r] does not. In "ABd" the class [a-c] folds case and matches from 0; in
// exact mode it takes no letters and only d is left. A star with nothing to repeat is an ordinary
// character, as in ^* and the second star of a**. In "zaaab" a*ab takes three a's, gives one back
// for the literal a and ends at 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, MagicSearch,
    testing::Values(
        MagicRow{"xabc\nabc", "^abc", 0, 0, 0, true, 1, 3, "abc"},
        MagicRow{"abcx\nabc\nz", "abc$", 0, 0, 0, true, 1, 3, "abc"},
        MagicRow{"abc\n\nz", "^$", 0, 0, 1, true, 1, 0, ""},
        MagicRow{"ab\ncd", "$", 0, 0, 0, true, 0, 2, ""},
        MagicRow{"ab\ncd", "$", 0, 1, 0, false, 0, 0, ""},   // not at the buffer's end
        MagicRow{"a\nc abc", "a.c", 0, 0, 0, true, 1, 5, "abc"},
        MagicRow{"a\nc", "a[^x]c", 0, 0, 0, true, 1, 1, "a\rc"},
        MagicRow{"a\nc", "a[^x\r]c", 0, 0, 0, false, 0, 0, ""},
        MagicRow{"ABd", "[a-c]*d", 0, 0, 0, true, 0, 3, "ABd"},
        MagicRow{"ABd", "[a-c]*d", MODE_EXACT, 0, 0, true, 0, 3, "d"},
        MagicRow{"yyx", "x*", 0, 0, 0, true, 0, 0, ""},
        MagicRow{"a]b", "[\\]]", 0, 0, 0, true, 0, 2, "]"},
        MagicRow{"x-a", "[a-]", 0, 0, 0, true, 0, 2, "-"},
        MagicRow{"b*", "^*", 0, 0, 0, false, 0, 0, ""},
        MagicRow{"*b", "^*", 0, 0, 0, true, 0, 1, "*"},
        MagicRow{"aaa*", "a**", 0, 0, 0, true, 0, 4, "aaa*"},
        // Several stars backtrack over one another: the greedy first match
        // is kept, and a long line with no match ends (it once took minutes).
        MagicRow{"xaaabaab\nb", "a*a*b.*b", 0, 0, 0, true, 0, 8, "aaabaab"},
        MagicRow{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\nz",
                 "a*a*a*a*a*a*a*a*b", 0, 0, 0, false, 0, 0, ""},
        MagicRow{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "a*.*a*.*a*.*b", 0, 0, 0, true,
                 0, 52, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"},
        MagicRow{"a.c abc", "a\\.c", 0, 0, 0, true, 0, 3, "a.c"},
        MagicRow{"zaaab", "a*ab", 0, 0, 0, true, 0, 5, "aaab"},     // backtracking
        MagicRow{"aaa\nb", "a*\rb", 0, 0, 0, true, 1, 1, "aaa\rb"},
        MagicRow{"xa\xe0\xe0\xfd", "a\xe0*\xfd", 0, 0, 0, true, 0, 5, "a\xe0\xe0\xfd"},
        MagicRow{"xq\xa0\xf0y", "[\x90-\xf0]*y", 0, 0, 0, true, 0, 5, "\xa0\xf0y"},
        MagicRow{"a\\", "a\\", 0, 0, 0, true, 0, 2, "a\\"}));

struct BackRow {
    const char* text;
    const char* pattern;
    int line, offset;
    bool found;
    int end_line, end_offset;
};

class MagicReverse : public SearchTest, public testing::WithParamInterface<BackRow> {};

// A backward search leaves point on the first character of the match, so the rows give starts, not
// ends.
TEST_P(MagicReverse, BackwardSearchLeavesPointAtStart)
{
    const BackRow& row = GetParam();
    load(row.text);
    set_modes(MODE_MAGIC);
    set_point(row.line, row.offset);
    reply(row.pattern);
    EXPECT_EQ(search_reverse(FALSE, 1), row.found ? TRUE : FALSE);
    if (row.found) {
        EXPECT_EQ(point(), std::make_pair(row.end_line, row.end_offset));
    } else {
        EXPECT_EQ(point(), std::make_pair(row.line, row.offset));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MagicReverse,
                         testing::Values(BackRow{"abc\nxabc", "^abc", 1, 4, true, 0, 0},
                                         BackRow{"abcx\nabc", "abc$", 1, 3, true, 1, 0},
                                         BackRow{"abcx\nabc", "abc$", 1, 2, false, 0, 0},
                                         BackRow{"xabbbc", "ab*c", 0, 6, true, 0, 1},
                                         BackRow{"a.c axc", "a.c", 0, 7, true, 0, 4},
                                         BackRow{"axcabc", "[a-c]*", 0, 3, true, 0, 2}));

// A ] straight after [ or [^ ends the class at once, so the class is empty; to hold a ] it has to
// be escaped. A bad pattern must leave the compiled form empty, so that no half-built pattern can
// be run later.
TEST_F(SearchTest, ClassErrorsAreReportedAndNothingRuns)
{
    const struct {
        const char* pattern;
        Msg message;
    } rows[] = {{"a[]b", Msg::NoCharactersInClass},
                {"[^]x", Msg::NoCharactersInClass},
                {"a[bc", Msg::ClassNotEnded},
                {"[", Msg::ClassNotEnded},
                {"[a-", Msg::ClassNotEnded}};
    for (const auto& row : rows) {
        load("a]b []x");
        set_modes(MODE_MAGIC);
        reply(row.pattern);
        EXPECT_EQ(search_forward(FALSE, 1), FALSE) << row.pattern;
        EXPECT_EQ(message(), msg(row.message)) << row.pattern;
        EXPECT_EQ(point(), std::make_pair(0, 0));
        EXPECT_EQ(compiled_pattern()[0].kind, PE_END);
    }
}

// The scan runs from c back to a, yet the kept text must read forwards: "abbbc", not "cbbba".
TEST_F(SearchTest, BackwardMatchTextIsTheMatchedText)
{
    load("xabbbc yy");
    set_modes(MODE_MAGIC);
    set_point(0, 9);
    reply("ab*c");
    EXPECT_EQ(search_reverse(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 1));
    EXPECT_STREQ(match_text(), "abbbc");
}

// The compiled scanner, with and without its first-literal skip, agrees
// with the plain scanner on literal patterns from every position.
TEST_F(SearchTest, CompiledAgreesWithPlainOnLiterals)
{
    const char* body = "abaab\nbcAbca\n\naab.cab\nc";
    const char* patterns[] = {"ab", "b\ra", "\\.c", "a\r\raa"};
    for (const char* pat : patterns) {
        load(body);
        // Must agree with the lines of body. The loop includes the length itself, so the scans
        // also start at each line's end.
        const int lengths[] = {5, 6, 0, 7, 1};
        for (int line = 0; line < 5; ++line) {
            for (int off = 0; off <= lengths[line]; ++off) {
                for (int dir : {FORWARD, BACKWARD}) {
                    set_modes(0);
                    // The plain scanner knows no escapes, so the backslash is dropped for it; both
                    // scanners then look for the same characters.
                    set_search_pattern(pat[0] == '\\' ? pat + 1 : pat);
                    set_point(line, off);
                    Status plain = dir == FORWARD ? scan_plain(search_pattern(), FORWARD, AT_END)
                                                  : scan_plain(reversed_search_pattern(), BACKWARD, AT_START);
                    // Saved now because the second scan moves point and overwrites the match text.
                    auto plain_point = point();
                    std::string plain_match = match_text();
                    set_modes(MODE_MAGIC);
                    set_search_pattern(pat);
                    ASSERT_EQ(compile_pattern(), TRUE);
                    set_point(line, off);
                    Status compiled = dir == FORWARD
                                          ? scan_compiled(compiled_pattern(), FORWARD, AT_END)
                                          : scan_compiled(reversed_compiled_pattern(), BACKWARD, AT_START);
                    EXPECT_EQ(plain, compiled) << pat << " " << line << ":" << off << " dir " << dir;
                    // Point and match text mean something only after a match; a differing status
                    // has already been reported above.
                    if (plain == TRUE && compiled == TRUE) {
                        EXPECT_EQ(plain_point, point()) << pat << " " << line << ":" << off << " dir " << dir;
                        EXPECT_EQ(plain_match, match_text()) << pat;
                    }
                }
            }
        }
    }
}

TEST_F(SearchTest, PlainPatternInMagicModeUsesPlainScanner)
{
    load("xab");
    set_modes(MODE_MAGIC);
    reply("ab");
    EXPECT_EQ(search_forward(FALSE, 1), TRUE);
    EXPECT_FALSE(use_compiled_pattern());
    // The first search left point at the end of the text, so this one fails; what matters is that
    // the star made it use the compiled pattern.
    reply("a*b");
    EXPECT_EQ(search_forward(FALSE, 1), FALSE);
    EXPECT_TRUE(use_compiled_pattern());
}

// The first a* takes all four a's and must give one back for the literal a. The length has to
// shrink with it: 4 - 1 + 2 = 5. Without that step it would come out as 6.
TEST_F(SearchTest, MatchLengthCountsOnlyKeptCharacters)
{
    load("aaaab");
    set_modes(MODE_MAGIC);
    reply("a*a*ab");
    EXPECT_EQ(search_forward(FALSE, 1), TRUE);
    EXPECT_EQ(g_editor.search.match_length, 5);
    EXPECT_STREQ(match_text(), "aaaab");
}

// Five elements and an end marker: element i of the reversed form is element 4 - i of the forward
// one, so the class at 2 stays in the middle. The repeat flag travels with its class, and the end
// marker stays last in both.
TEST_F(SearchTest, ReversedPatternMirrorsCompiledPattern)
{
    load("");
    set_modes(MODE_MAGIC);
    set_search_pattern("^a[bc]*.$");
    EXPECT_EQ(compile_pattern(), TRUE);
    const PatternElement* f = compiled_pattern();
    const PatternElement* r = reversed_compiled_pattern();
    const uint16_t kinds[] = {PE_LINE_START, PE_LITERAL, PE_CLASS | PE_REPEAT, PE_ANY, PE_LINE_END, PE_END};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f[i].kind, kinds[i]) << i;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r[i].kind, f[4 - i].kind) << i;
        EXPECT_EQ(r[i].set, f[4 - i].set) << i;
    }
    EXPECT_EQ(r[5].kind, PE_END);
    clear_compiled_pattern();
    EXPECT_EQ(compiled_pattern()[0].kind, PE_END);
    EXPECT_EQ(reversed_compiled_pattern()[0].kind, PE_END);
}

// No element has kind 9, so the matcher must answer false and show the number instead of guessing
// a match.
TEST_F(SearchTest, UnknownElementKindIsAnInternalError)
{
    PatternElement e;
    e.kind = 9;
    EXPECT_FALSE(element_matches('a', e));
    char expected[128];
    std::snprintf(expected, sizeof expected, "%s 9", msg(Msg::UnknownElement));
    EXPECT_EQ(message(), expected);
}

struct ReplacementRow {
    const char* replacement;
    const char* result;
};

class Replacement : public SearchTest, public testing::WithParamInterface<ReplacementRow> {};

// The pattern a. matches "ab" in "xaby", so the expected text is always x, the expanded
// replacement, then y.
TEST_P(Replacement, PiecesAreInserted)
{
    load("xaby");
    set_modes(MODE_MAGIC);
    reply("a.");
    reply(GetParam().replacement);
    EXPECT_EQ(replace_string(FALSE, 1), TRUE);
    EXPECT_EQ(text(), GetParam().result);
}

// An & stands for the matched text, and a backslash makes the next character ordinary; at the end
// of the replacement, with nothing to escape, the backslash is kept. In the fifth row the escaped
// backslash gives one backslash and & gives ab. A \r splits the line.
INSTANTIATE_TEST_SUITE_P(Rows, Replacement,
                         testing::Values(ReplacementRow{"<&>", "x<ab>y"}, ReplacementRow{"\\&", "x&y"},
                                         ReplacementRow{"&&", "xababy"}, ReplacementRow{"q\\", "xq\\y"},
                                         ReplacementRow{"1\\\\2&3", "x1\\2ab3y"},
                                         ReplacementRow{"plain", "xplainy"},
                                         ReplacementRow{"&\r&", "xab\naby"}));

// Plain text needs no pieces, so the list is empty and the flag is off. With <&> it becomes
// literal, match, literal, end.
TEST_F(SearchTest, ReplacementWithoutMetacharactersHasNoPieces)
{
    set_replacement_text("abc");
    EXPECT_EQ(compile_replacement(), TRUE);
    EXPECT_FALSE(g_editor.search.replacement_magic);
    EXPECT_EQ(g_editor.search.compiled_replacement[0].kind, RE_END);
    set_replacement_text("<&>");
    EXPECT_EQ(compile_replacement(), TRUE);
    // A reference, so it also shows the pieces of the second compilation further down.
    const auto& c = g_editor.search.compiled_replacement;
    EXPECT_EQ(c[0].kind, RE_LITERAL);
    EXPECT_STREQ(c[0].text, "<");
    EXPECT_EQ(c[1].kind, RE_MATCH);
    EXPECT_EQ(c[2].kind, RE_LITERAL);
    EXPECT_STREQ(c[2].text, ">");
    EXPECT_EQ(c[3].kind, RE_END);
    // The longest replacement fills the compiled form without overflowing.
    set_replacement_text(std::string(127, '&').c_str());
    EXPECT_EQ(compile_replacement(), TRUE);
    EXPECT_EQ(c[126].kind, RE_MATCH);
    EXPECT_EQ(c[127].kind, RE_END);
}

} // namespace
} // namespace search_test
