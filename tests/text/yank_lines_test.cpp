// Yanked lines are built straight from the kill buffer's chunks: long lines
// that cross chunks, at the end of the buffer, at the start of a line and
// inside one, give the text, point and history that inserting the killed
// text would.
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/case_names.h"

namespace {

// Longer than the biggest kill chunk: it crosses at least two.
std::string long_text(char first)
{
    std::string s;
    for (int i = 0; i < 150000; ++i)
        s += static_cast<char>(first + i % 7);
    return s;
}

struct YankCase {
    const char* name;
    std::string text;     // the buffer, "\n" between lines
    const char* kill;     // keys that kill
    const char* yank;     // keys that move and yank
    std::string yanked;   // the buffer after the yank
    Pos point;            // point after the yank
};

class YankLines : public EditorTest, public testing::WithParamInterface<YankCase> {};

const std::string A = long_text('a');
const std::string B = long_text('h');

// The long texts as their letters, so that a failure reads.
std::string shown(std::string text)
{
    for (const auto& [long_one, letter] : {std::pair{A, "A"}, std::pair{B, "B"}})
        for (size_t at; (at = text.find(long_one)) != std::string::npos;)
            text.replace(at, long_one.size(), letter);
    return text;
}

TEST_P(YankLines, TextPointAndHistoryAreThoseOfTheInsert)
{
    const YankCase& c = GetParam();
    load_buffer(c.text);
    type(c.kill);
    std::string killed = buffer_text();
    type(c.yank);
    EXPECT_EQ(shown(buffer_text()), shown(c.yanked)) << c.name;
    EXPECT_EQ(point(), c.point) << c.name;
    type("^_");
    EXPECT_EQ(shown(buffer_text()), shown(killed)) << c.name;
    type("M-_");
    EXPECT_EQ(shown(buffer_text()), shown(c.yanked)) << c.name;
    // The history still knows its lines: a change after the redo undoes.
    type("M-<x^_");
    EXPECT_EQ(shown(buffer_text()), shown(c.yanked)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, YankLines,
    testing::Values(
        YankCase{"a long line yanked at the end", A + "\nb\n", "M-<^K^K", "M->^Y",
                 "b\n\n" + A, {3, 0}},
        YankCase{"the whole buffer yanked back", A + "\n" + B + "\nc\n", "M-<M-.M->^W", "^Y",
                 A + "\n" + B + "\nc\n", {4, 0}},
        YankCase{"long lines yanked at the start of a line", A + "\n" + B + "\nc", "M-<^K^K^K^K",
                 "^Y", A + "\n" + B + "\nc", {2, 0}},
        YankCase{"long lines yanked inside a line", A + "\n" + B + "\ncd", "M-<^K^K^K^K",
                 "^F^Y", "c" + A + "\n" + B + "\nd", {2, 0}},
        YankCase{"a long text without a break yanked at the end", "x\n" + A, "M-<^N^K", "M->^Y",
                 "x\n\n" + A, {2, 150000}},
        YankCase{"a long text without a break yanked inside a line", A + "\ncd", "M-<^K",
                 "^N^F^Y", "\nc" + A + "d", {1, 150001}}),
    NamedByLabel());

}  // namespace
