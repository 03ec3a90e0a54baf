// replace-string makes all the matches on a line in one pass; the result,
// point and every mark must be what replacing one match at a time gives
// (query-replace answered with "!" still goes match by match).
#include <string>
#include <vector>

#include "command/commands.h"
#include "search/search.h"
#include "search_fixture.h"
#include "support/case_names.h"

namespace search_test {
namespace {

// One replacement job, run once by each command; no expected text is given, because the two runs
// are compared with each other.
struct ByLineCase {
    const char* name;
    const char* text;
    int line;            // where point starts
    int offset;
    const char* pattern;
    const char* replacement;
    int count;           // 0: no argument
    int modes;
};

// What a run leaves behind. Marks are kept as line number and offset, since the two runs build
// separate lines whose addresses cannot be compared.
struct Outcome {
    std::string text;
    std::pair<int, int> point;
    std::vector<std::pair<int, int>> marks;
    std::string message;
    bool operator==(const Outcome&) const = default;
};

// Lets the test library print both outcomes in readable form when they differ.
std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << o.text << " point " << o.point.first << "," << o.point.second << " marks";
    for (const auto& m : o.marks)
        out << " " << m.first << "," << m.second;
    return out << " [" << o.message << "]";
}

class ReplaceByLine : public SearchTest, public testing::WithParamInterface<ByLineCase> {
protected:
    // Loads the text afresh, places point and marks, runs one of the two commands and collects the
    // result. The replies must be queued in the order of the prompts, pattern first. The status is
    // dropped, as only the outcome is compared.
    Outcome run(bool query)
    {
        const ByLineCase& c = GetParam();
        load(c.text);
        set_modes(c.modes);
        // Marks on every line, at offsets that fall before, inside, on the
        // edges of and after the matches.
        Window* w = current_window();
        for (int i = 0; i < NUMBER_OF_MARKS; ++i) {
            Line* l = nth_line(current_buffer(), i % 2 == 0 ? c.line : 0);
            w->mark_lines[i] = l;
            // The remainder runs from 0 to the length itself, so a mark may also stand at the
            // line's end. On the 11 characters of "ab ab ab ab" the first four values of i give 0,
            // 7, 3 and 10.
            w->mark_offsets[i] = l->length == 0 ? 0 : (i * 7 + i / 2) % (l->length + 1);
        }
        set_point(c.line, c.offset);
        reply(c.pattern);
        reply(c.replacement);
        if (query)
            keys("!");
        if (query)
            (void)query_replace_string(c.count != 0, c.count);
        else
            (void)replace_string(c.count != 0, c.count);
        Outcome o{text(), point(), {}, message()};
        for (int i = 0; i < NUMBER_OF_MARKS; ++i)
            o.marks.emplace_back(line_index(current_buffer(), w->mark_lines[i]), w->mark_offsets[i]);
        return o;
    }
};

TEST_P(ReplaceByLine, EndsAsReplacingMatchByMatch)
{
    Outcome by_match = run(true);
    Outcome by_line = run(false);
    EXPECT_EQ(by_line, by_match) << GetParam().name;
    EXPECT_FALSE(key_script().starved);
}

// Builds lines of 1600 characters, 100 times "WoRd, " and 200 times "word ", with a short line
// between them.
std::string long_text()
{
    std::string s;
    for (int i = 0; i < 300; ++i)
        s += i % 3 ? "word " : "WoRd, ";
    return s + "\nword\n" + s;
}

// The cases hold only a pointer into this string, so it must outlive them and stay unchanged.
const std::string kLong = long_text();

// The rows aim at places where one pass over a line could go wrong. With a replaced by aa the new
// text must not be searched again, so aaaa becomes eight a's. A count of 3 uses two matches on the
// first line and one on the next. Deleting ^ab from "abab ab" brings another ab to the line start,
// and both commands have to treat it alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceByLine,
    testing::Values(ByLineCase{"longer", "ab ab ab ab", 0, 0, "ab", "xyz", 0, 0},
                    ByLineCase{"deleted", "abab xab", 0, 0, "ab", "", 0, 0},
                    ByLineCase{"grows in place", "aaaa", 0, 0, "a", "aa", 0, 0},
                    ByLineCase{"lines", "xx ab\nab ab ab\n\nab", 0, 0, "ab", "c", 0, 0},
                    ByLineCase{"counted", "ab ab ab ab ab\nab", 0, 0, "ab", "c", 3, 0},
                    ByLineCase{"counted past the line", "ab ab\nab ab", 0, 0, "ab", "c", 3, 0},
                    ByLineCase{"from inside", "ab ab ab", 0, 1, "ab", "Q", 0, 0},
                    ByLineCase{"any case", "AB ab aB\nAb", 0, 0, "ab", "c", 0, 0},
                    ByLineCase{"exact", "AB ab aB", 0, 0, "ab", "c", 0, MODE_EXACT},
                    ByLineCase{"matched text", "ab ab\nab", 0, 0, "ab", "<&>", 0, MODE_MAGIC},
                    ByLineCase{"any character", "axb ayb\nazb", 0, 0, "a.b", "Q", 0, MODE_MAGIC},
                    ByLineCase{"class", "xb yb zb\nxb", 0, 0, "[xy]b", "<&>", 0, MODE_MAGIC},
                    ByLineCase{"closure", "aaab ab b\nb", 0, 0, "a*b", "-", 0, MODE_MAGIC},
                    ByLineCase{"line end", "ab ab\nab\nab ab", 0, 0, "ab$", "E", 0, MODE_MAGIC},
                    ByLineCase{"line start", "abab ab\nab", 0, 0, "^ab", "", 0, MODE_MAGIC},
                    ByLineCase{"not class", "xb yb\nb", 0, 0, "[^x]b", "N", 0, MODE_MAGIC},
                    ByLineCase{"long line", kLong.c_str(), 0, 3, "word", "w", 0, 0},
                    ByLineCase{"long line closure", kLong.c_str(), 0, 0, "wo*r", "W", 0,
                               MODE_MAGIC},
                    ByLineCase{"long line longer", kLong.c_str(), 2, 0, "word", "phrase", 0, 0}),
    NamedByLabel());

} // namespace
} // namespace search_test
