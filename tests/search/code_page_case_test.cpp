// Case folding of the code-page letters that the case tables pair, in the
// plain scanner, the compiled matcher and the incremental search alike.
#include <gtest/gtest.h>

#include <string>

#include "command/commands.h"
#include "search/search.h"
#include "search_fixture.h"
#include "text/buffer.h"

namespace search_test {
namespace {

struct FoldRow {
    const char* name;
    const char* text;
    const char* pattern;
    int modes;
    bool found;
    int offset;   // point after a forward search
};

class CodePageFold : public SearchTest, public testing::WithParamInterface<FoldRow> {};

// 0x81 and 0x9A are a lower/upper pair; 0x83 is a lower-case letter
// without a capital; 0xE0 is no letter at all.
TEST_P(CodePageFold, ForwardSearch)
{
    const FoldRow& row = GetParam();
    load(row.text);
    set_modes(row.modes);
    reply(row.pattern);
    EXPECT_EQ(search_forward(FALSE, 1), row.found ? TRUE : FALSE);
    if (row.found) {
        EXPECT_EQ(point(), std::make_pair(0, row.offset));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodePageFold,
    testing::Values(FoldRow{"LowerFindsUpper", "zz\x9A" "a", "\x81", 0, true, 3},
                    FoldRow{"UpperFindsLower", "zz\x81" "a", "\x9A", 0, true, 3},
                    FoldRow{"LastOfPatternFolds", "zzq\x9A", "Q\x81", 0, true, 4},
                    FoldRow{"FirstOfPatternFolds", "zz\x9A" "bc", "\x81" "BC", 0, true, 5},
                    FoldRow{"ExactKeepsThemApart", "zz\x9A" "a", "\x81", MODE_EXACT, false, 0},
                    FoldRow{"NoLetterNoFolding", "zz\xC0", "\xE0", 0, false, 0},
                    FoldRow{"MagicClassFolds", "zz\x9A" "a", "[\x81]a", MODE_MAGIC, true, 4},
                    FoldRow{"MagicStarFolds", "z\x81\x9A\x81y", "\x81*y", MODE_MAGIC, true, 5},
                    FoldRow{"MagicNegatedClassFolds", "\x9A" "b", "[^\x81]", MODE_MAGIC, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchTest, ReverseSearchFoldsCodePageLetters)
{
    load("a\x9A" "b zz");
    set_point(0, 6);
    reply("\x81" "B");
    EXPECT_EQ(search_reverse(FALSE, 1), TRUE);
    EXPECT_EQ(point(), std::make_pair(0, 1));
}

}  // namespace
}  // namespace search_test
