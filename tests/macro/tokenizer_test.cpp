/*
 * Checks how next_token cuts a command line into tokens. split() calls it repeatedly, each time
 * from the pointer the last call returned, until the line is used up, and the table compares the
 * resulting lists. The limit tests cover an output area that is too small and a source holding
 * nothing but blanks.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "macro/command_line.h"

namespace {

std::vector<std::string> split(const char* line, int size = 128)
{
    std::vector<std::string> tokens;
    const char* p = line;
    char area[256];
    while (*p != '\0') {
        // The limit passed is the caller's size, not the size of area, so that short limits can be
        // tried; it must not exceed 256.
        p = next_token(p, area, size);
        tokens.emplace_back(area);
    }
    return tokens;
}

struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> tokens;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class Tokenizer : public testing::TestWithParam<SplitCase> {};

TEST_P(Tokenizer, SplitsAsTheLanguageSays)
{
    EXPECT_EQ(split(GetParam().line), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Cases, Tokenizer, testing::Values(
    SplitCase{"blanks_and_tabs", "  set\t%x  3", {"set", "%x", "3"}},
    SplitCase{"quoted_keeps_leading_quote", "\"a b\"", {"\"a b"}},
    SplitCase{"quote_inside_word", "ab\"c d\"", {"ab\"c d"}},
    SplitCase{"tilde_t_is_tab", "x~ty", {"x\ty"}},
    SplitCase{"tilde_at_end_dropped", "ab~", {"ab"}},
    SplitCase{"escapes", "~b~f~l~n~r~~~\"~ ", {"\b\f\n\r\r~\" "}},
    SplitCase{"escaped_blank_joins", "a~ b c", {"a b", "c"}},
    SplitCase{"escaped_quote_in_quotes", "\"a~\"b\" c", {"\"a\"b", "c"}},
    SplitCase{"unclosed_quote_runs_to_end", "\"a b c", {"\"a b c"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(TokenizerLimits, LongTokenIsCutAndItsRestSkipped)
{
    // A limit of 4 leaves three characters and the terminator: "abcdefgh" gives "abc", the skipped
    // "defgh" forms no token of its own, and "next" gives "nex".
    EXPECT_EQ(split("abcdefgh next", 4), (std::vector<std::string>{"abc", "nex"}));
}

TEST(TokenizerLimits, EmptySourceGivesEmptyToken)
{
    // The old content proves that the area is emptied even when no token is found.
    char area[8] = "junk";
    const char* rest = next_token("   ", area, sizeof area);
    EXPECT_STREQ(area, "");
    EXPECT_STREQ(rest, "");
}

} // namespace
