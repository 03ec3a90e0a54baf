// Replacements that hold or remove line ends, and their undo.
#include <gtest/gtest.h>

#include <string>

#include "command/commands.h"
#include "search_fixture.h"

namespace search_test {
namespace {

// Pattern and replacement write a line end as '\r', the loaded and expected texts as '\n'. The
// name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct LineRow {
    const char* name;
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* answers;
    const char* after;
};
class ReplaceLines : public SearchTest, public testing::WithParamInterface<LineRow> {};

TEST_P(ReplaceLines, QueryReplaceAndUndo)
{
    const LineRow& row = GetParam();
    load(row.text);
    reply(row.pattern);
    reply(row.replacement);
    keys(row.answers);
    (void)query_replace_string(FALSE, 1);
    EXPECT_EQ(text(), row.after);
    EXPECT_FALSE(key_script().starved);
}

// In the first row y splits the line, u joins it again, and the two n answers keep both matches.
// In JoinThenKeep the second n is for the end of the last line.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceLines,
    testing::Values(LineRow{"SplitThenUndo", "xaby ab", "ab", "1\r2", "yunn", "xaby ab"},
                    LineRow{"SplitTwice", "xaby ab", "ab", "1\r2", "yy", "x1\n2y 1\n2"},
                    LineRow{"JoinThenUndo", "ab\ncab\ncd", "b\rc", "-", "yu\a", "ab\ncab\ncd"},
                    LineRow{"JoinThenKeep", "ab\ncd\nef", "\r", "+", "ynn", "ab+cd\nef"},
                    // The last line's end matches too; after it the command stops.
                    LineRow{"JoinsStopOnTheLastLine", "ab\ncd", "\r", "+", "!", "ab+cd+"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace search_test
