// Display columns over runs of characters agree with the walk a character
// at a time, on lines of everything that is not one plain cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/characters.h"

namespace {

// Compares a codec's bulk column functions with slower reference walks built from its next and
// advance. Each case in a table of awkward texts runs through both parameterized tests, one for
// columns and one for reach, at several tab widths. The walks trust next and advance, so a mistake
// in those two would pass unseen here; only the last test holds columns to fixed numbers.
const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The column after the characters that start before to, one at a time.
int32_t walked_columns(const Codec& codec, const std::string& s, int32_t to, int32_t col, int tab)
{
    const auto n = static_cast<int32_t>(s.size());
    // A character that starts before to counts whole, even if to falls inside it: for a three-byte
    // character at offset 0, to = 1 and to = 3 give the same column. The check against n lets to
    // lie past the end.
    for (int32_t i = 0; i < to && i < n; i = codec.next(bytes(s), n, i))
        col = codec.advance(bytes(s), n, i, col, tab);
    return col;
}

// The first character that ends past limit, and the column it starts at.
std::pair<int32_t, int32_t> walked_reach(const Codec& codec, const std::string& s, int32_t col, int32_t limit,
                                         int tab)
{
    const auto n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n; i = codec.next(bytes(s), n, i)) {
        const int after = codec.advance(bytes(s), n, i, col, tab);
        // Strictly greater, so a character that ends exactly at limit still fits: plain letters
        // from column 0 with limit 3 give {3, 3}.
        if (after > limit)
            return {i, col};
        col = after;
    }
    // Everything fitted, or the text was empty: the offset is the end of the text and the column
    // is the one after it.
    return {n, col};
}

struct ColumnCase {
    // Becomes part of the gtest test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Encoding encoding;
    std::string text;
};

// Each between plain runs longer than a word, so runs and their edges are
// met at every alignment.
std::string padded(const std::string& s) { return "abcdefghijk" + s + "lmnopqrstuvwxyz0123" + s + "ABCDEFGHI"; }

const std::vector<ColumnCase>& cases()
{
    // Some literals are split because a hex escape swallows every hex digit after it: "\x88" "a"
    // joined up would read as \x88a. The text with a NUL passes its length, 6, or it would stop
    // short. cut_short adds its bytes once more after the padding, so that the text itself ends in
    // the middle of a sequence.
    static const std::vector<ColumnCase> all = {
        {"tabs", Encoding::Utf8, padded("a\tbc\t\t" "d")},
        {"controls", Encoding::Utf8, padded(std::string("x\x01y\x1f\x7f" "z\r"))},
        {"invalid_bytes", Encoding::Utf8, padded("\xff\xfe\x80\xbf")},
        {"overlong_and_surrogate", Encoding::Utf8, padded("\xc0\x80\xc1\xbf\xe0\x80\xaf\xed\xa0\x80")},
        {"cut_short", Encoding::Utf8, padded("\xe1\x88") + "\xe1\x88"},
        {"c1_controls", Encoding::Utf8, padded("\xc2\x85\xc2\x9f")},
        {"wide", Encoding::Utf8, padded("\xe6\xbc\xa2\xe5\xad\x97\xef\xbc\xa1")},
        {"four_byte", Encoding::Utf8, padded("\xf0\x9f\x98\x80\xf0\x90\x80\x80")},
        {"marks", Encoding::Utf8, padded("e\xcc\x81\xcc\x88" "a\xe2\x83\x9d")},
        {"lone_mark_first", Encoding::Utf8, "\xcc\x81" + padded("\xcc\x81")},
        {"lone_ethiopic_mark_first", Encoding::Utf8, "\xe1\x8d\x9d" + padded("x")},
        {"ethiopic", Encoding::Utf8,
         padded("\xe1\x88\xb0\xe1\x88\x8b\xe1\x88\x9d\xe1\x8d\xa1\xe1\x8d\xa2\xe1\x8d\xa9")},
        {"ethiopic_marks_and_gaps", Encoding::Utf8, padded("\xe1\x88\xb0\xe1\x8d\x9d\xe1\x89\x89\xe1\x8e\x9a")},
        {"noncharacters", Encoding::Utf8, padded("\xef\xbf\xbe\xef\xb7\x90")},
        {"latin_two_byte", Encoding::Utf8, padded("\xc3\xa9\xc3\x9f\xc5\x93")},
        {"ethiopic_only", Encoding::Utf8, "\xe1\x88\xb0\xe1\x88\x8b\xe1\x88\x9d\xe1\x8d\xa1\xe1\x88\xb0\xe1\x88\x8b"
                                          "\xe1\x88\x9d\xe1\x8d\xa1\xe1\x88\xb0"},
        {"code_page_letters", Encoding::CodePage, padded("\x80\x8e\xa0\xff\xe1\xc8")},
        {"code_page_controls", Encoding::CodePage, padded(std::string("\x01\x7f\t\x1b" "q\0", 6))},
        {"code_page_tabs", Encoding::CodePage, padded("\t\xe1\t\t")},
    };
    return all;
}

class CharacterColumns : public testing::TestWithParam<ColumnCase> {};

TEST_P(CharacterColumns, AgreeWithTheWalkAtEveryOffset)
{
    const ColumnCase& c = GetParam();
    const Codec& codec = codec_for(c.encoding);
    const auto n = static_cast<int32_t>(c.text.size());
    // Width 3 is no power of two, and starting column 5 lies on a stop of neither 3 nor 8. Taking
    // to through every byte up to n + 1 covers offsets inside characters and one past the end.
    for (int tab : {1, 3, 8})
        for (int32_t col : {0, 5})
            for (int32_t to = 0; to <= n + 1; ++to)
                ASSERT_EQ(codec.columns(bytes(c.text), n, 0, to, col, tab), walked_columns(codec, c.text, to, col, tab))
                    << "tab " << tab << " col " << col << " to " << to;
}

TEST_P(CharacterColumns, ReachStopsWhereTheWalkDoes)
{
    const ColumnCase& c = GetParam();
    const Codec& codec = codec_for(c.encoding);
    const auto n = static_cast<int32_t>(c.text.size());
    for (int tab : {1, 3, 8}) {
        const int32_t total = walked_columns(codec, c.text, n, 0, tab);
        // From a limit that not even the first character meets to one beyond the full width, where
        // reach must give n and total.
        for (int32_t limit = -1; limit <= total + 2; ++limit) {
            // No walk from column 0 gives -7, so a reach that leaves start unwritten fails.
            int32_t start = -7;
            const int32_t at = codec.reach(bytes(c.text), n, 0, n, 0, limit, tab, &start);
            const auto want = walked_reach(codec, c.text, 0, limit, tab);
            ASSERT_EQ(at, want.first) << "tab " << tab << " limit " << limit;
            ASSERT_EQ(start, want.second) << "tab " << tab << " limit " << limit;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, CharacterColumns, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

TEST(CharacterColumnsRange, CountsFromTheGivenStartOnly)
{
    // A row of a wrapped line counts tab stops from its own first byte.
    const std::string s = "abcdefghij\tk\xe1\x88\xb0";
    const Codec& utf8 = codec_for(Encoding::Utf8);
    const auto n = static_cast<int32_t>(s.size());
    // Offsets 4 to 9 are six letters, the tab goes from column 6 to 8, then k and the Ethiopic
    // letter take one each. Measuring from offset 0 and subtracting 4 would give 14, as the tab
    // would then go from 10 to 16.
    EXPECT_EQ(utf8.columns(bytes(s), n, 4, n, 0, 8), 8 + 1 + 1);
    // The end is exclusive: the tab at offset 10 is left out.
    EXPECT_EQ(utf8.columns(bytes(s), n, 4, 10, 0, 8), 6);
}

} // namespace
