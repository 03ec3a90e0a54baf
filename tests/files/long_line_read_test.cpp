// Lines longer than a read block become buffer lines in the storage they
// were gathered in: their text, a change to them and the saved file are
// those of any other line.
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

#include <string>

#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "support/case_names.h"

namespace {

std::string letters(size_t n, char first)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += static_cast<char>(first + i % 11);
    return s;
}

struct LongRead {
    const char* name;
    std::string second;     // the second line's text
    const char* end;        // the line end
};

class LongLineRead : public EditorTest, public testing::WithParamInterface<LongRead> {
protected:
    TempDir dir;
};

TEST_P(LongLineRead, ReadsChangesAndSavesLikeAnyLine)
{
    const LongRead& c = GetParam();
    std::string e = c.end;
    std::string f = dir.file("long.txt");
    write_bytes(f, "one" + e + c.second + e + "three" + e);
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    EXPECT_EQ(buffer_text(), "one\n" + c.second + "\nthree") << c.name;
    // Typed at the end of the long line, then at its start.
    type("^N^Ez^Ay^X^S");
    EXPECT_EQ(read_bytes(f), "one" + e + "y" + c.second + "z" + e + "three" + e) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LongLineRead,
    testing::Values(LongRead{"just over a block", letters(256 * 1024 + 5, 'a'), "\r\n"},
                    LongRead{"four blocks and more", letters(1000 * 1000 + 3, 'b'), "\r\n"},
                    LongRead{"a block and a half with LF", letters(400 * 1000, 'c'), "\n"},
                    LongRead{"exactly two blocks", letters(512 * 1024, 'd'), "\n"}),
    NamedByLabel());

}  // namespace
