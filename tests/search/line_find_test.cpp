// The fast look for a plain pattern in a line: the same first place as
// comparing at every offset, for every length of pattern and line around
// the sixteen bytes it takes at a time, in either case.
#include "search/line_find.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace {

std::array<unsigned char, 256> ascii_fold()
{
    std::array<unsigned char, 256> fold{};
    for (int c = 0; c < 256; ++c)
        fold[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return fold;
}

int32_t find_slowly(const std::string& text, int32_t from, const std::string& wanted,
                    const std::array<unsigned char, 256>& fold)
{
    auto m = static_cast<int32_t>(wanted.size());
    for (auto at = from; at + m <= static_cast<int32_t>(text.size()); ++at) {
        int32_t i = 0;
        while (i < m && fold[static_cast<unsigned char>(text[at + i])] ==
                            static_cast<unsigned char>(wanted[i]))
            ++i;
        if (i == m)
            return at;
    }
    return -1;
}

TEST(LineFind, FindsTheFirstPlaceAsComparingAtEveryOffset)
{
    const auto fold = ascii_fold();
    std::mt19937 random(31);
    // Few letters, so that first and last bytes often stand where the rest
    // does not match; both cases, and bytes beyond ASCII.
    const std::string letters = "abAB\xe1\x88";
    auto some = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += letters[random() % letters.size()];
        return s;
    };
    for (int m = 1; m <= 20; ++m) {
        for (int n = 0; n <= 70; ++n) {
            std::string pattern = some(m);
            std::string wanted;
            for (unsigned char c : pattern)
                wanted += static_cast<char>(fold[c]);
            std::string text = some(n);
            if (n >= m && random() % 2)   // one whole match somewhere
                text.replace(random() % (n - m + 1), static_cast<size_t>(m), pattern);
            LineFinder finder;
            ASSERT_TRUE(line_finder_prepare(finder, reinterpret_cast<const unsigned char*>(wanted.data()),
                                            m, fold.data()));
            for (int32_t from = 0; from <= n; ++from)
                ASSERT_EQ(line_find(finder, reinterpret_cast<const unsigned char*>(text.data()), n,
                                    from),
                          find_slowly(text, from, wanted, fold))
                    << "pattern " << pattern << " text " << text << " from " << from;
        }
    }
}

TEST(LineFind, DeclinesAByteThatThreeFoldTo)
{
    auto fold = ascii_fold();
    fold[0xE0] = 'A';   // a third byte folding to A
    const unsigned char wanted[] = {'A', 'B'};
    LineFinder finder;
    EXPECT_FALSE(line_finder_prepare(finder, wanted, 2, fold.data()));
    const unsigned char last[] = {'B', 'A'};
    EXPECT_FALSE(line_finder_prepare(finder, last, 2, fold.data()));
    EXPECT_TRUE(line_finder_prepare(finder, wanted + 1, 1, fold.data()));
    EXPECT_FALSE(line_finder_prepare(finder, wanted, 0, fold.data()));
}

} // namespace
