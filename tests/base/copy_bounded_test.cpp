#include "base/bounded_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct CopyCase {
    const char* source;
    int n;
    const char* expected;
};

const CopyCase kCopies[] = {
    {"abc", 5, "abc"},   // shorter than n: whole
    {"abcdef", 3, "abc"}, // cut at n, always terminated
    {"abc", 3, "abc"},   // exactly n
    {"abc", 0, ""},      // nothing copied, still terminated
    {"", 4, ""},
    {"\xE5\x8E", 1, "\xE5"},  // code-page bytes are ordinary characters
};

TEST(CopyBounded, CopiesAtMostNAndTerminates)
{
    for (const CopyCase& c : kCopies) {
        char area[8];
        std::memset(area, 'X', sizeof area);
        EXPECT_EQ(copy_bounded(area, c.source, c.n), area);
        EXPECT_STREQ(area, c.expected) << c.source << " " << c.n;
        // Nothing is written past the terminator's place.
        const size_t used = std::strlen(c.expected) + 1;
        for (size_t i = used; i < sizeof area; ++i)
            EXPECT_EQ(area[i], 'X') << c.source << " " << c.n << " at " << i;
    }
}

} // namespace
