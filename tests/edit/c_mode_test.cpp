/*
 * Exercises C-mode editing: a newline that indents, closing fences and hash marks that realign
 * themselves, and the search for a matching fence. Tests load lines into the fixture's buffer,
 * place point, call an operation and compare the text or point left behind. Commands go through
 * run, which passes their flags on, while the insert functions are called directly with a count
 * and a character. FenceTest needs no C mode, so its fixture leaves that bit alone.
 */
#include <gtest/gtest.h>

#include "edit/c_mode.h"
#include "edit/edit.h"
#include "edit_fixture.h"

namespace edit_test {
namespace {

class CModeTest : public EditTest {
protected:
    void SetUp() override
    {
        // The base set-up opens the buffer, so the mode bit can be added only after it. load later
        // inserts through line_insert and line_newline, not the newline command, so test text
        // arrives without automatic indentation.
        EditTest::SetUp();
        main_->modes |= MODE_CMODE;
    }
};

TEST_F(CModeTest, NewlineAfterAnOpeningBraceIndentsOneMoreStep)
{
    load({"    if (x) {  "});
    go(0, 14);
    ASSERT_EQ(run(newline), TRUE);
    EXPECT_EQ(lines(), (Lines{"    if (x) {", "    \t"}));
    set_soft_tab_size(4);
    ASSERT_EQ(run(newline), TRUE);   // blanks go, the indentation stays
    EXPECT_EQ(lines(), (Lines{"    if (x) {", "", "    "}));
}

TEST_F(CModeTest, NewlineWithCountTwoDoesNotIndent)
{
    load({"    x;"});
    go(0, 6);
    ASSERT_EQ(run(newline, TRUE, 2), TRUE);
    EXPECT_EQ(lines(), (Lines{"    x;", "", ""}));
}

TEST_F(CModeTest, ClosingBraceLinesUpWithItsOpeningLine)
{
    load({"{", "        while (y) {", "            z;", "\t    "});
    go(3, 5);
    // The match is the while line, indented eight columns, so the twelve columns of blanks before
    // point shrink to eight, written as one tab.
    ASSERT_EQ(insert_closing_fence(1, '}'), TRUE);
    EXPECT_EQ(lines()[3], "\t}");
    ASSERT_EQ(line_newline(), TRUE);
    ASSERT_EQ(insert_closing_fence(1, '}'), TRUE);   // matches the buffer's first byte
    EXPECT_EQ(lines()[4], "}");
    ASSERT_EQ(insert_closing_fence(2, ')'), TRUE);   // after text: inserted where it is
    EXPECT_EQ(lines()[4], "}))");
    ASSERT_EQ(line_newline(), TRUE);
    ASSERT_EQ(line_insert(3, ' '), TRUE);
    ASSERT_EQ(insert_closing_fence(1, ']'), TRUE);   // no match: left where it is
    EXPECT_EQ(lines()[5], "   ]");
}

TEST_F(CModeTest, HashMarkGoesToColumnZeroOnlyAfterBlanks)
{
    load({"  \t", "x"});
    go(0, 3);
    // The count of 3 does not give three marks here, unlike the count of 2 that doubles the ")" in
    // the fence test.
    ASSERT_EQ(insert_hash_mark(3, '#'), TRUE);
    EXPECT_EQ(lines()[0], "#");
    go(1, 1);
    ASSERT_EQ(insert_hash_mark(1, '#'), TRUE);
    EXPECT_EQ(lines()[1], "x#");
}

struct FenceCase {
    const char* text;
    int32_t from;
    Status result;
    int32_t to;
};
class FenceTest : public EditTest, public testing::WithParamInterface<FenceCase> {};

TEST_P(FenceTest, GotoMatchingFence)
{
    load({GetParam().text});
    go(0, GetParam().from);
    EXPECT_EQ(run(goto_matching_fence), GetParam().result);
    EXPECT_EQ(point(), Point(0, GetParam().to));
}

// Nested pairs are skipped: from offset 1 the inner pair at 3 and 5 cancels out and the match is
// at 7. Without that last ")" the search fails and point stays at 1.
INSTANTIATE_TEST_SUITE_P(Fences, FenceTest,
                         testing::Values(FenceCase{"f(a(b)c)", 1, TRUE, 7},
                                         FenceCase{"f(a(b)c)", 3, TRUE, 5},
                                         FenceCase{"f(a(b)c)", 7, TRUE, 1},
                                         FenceCase{"(a)", 2, TRUE, 0},
                                         FenceCase{"[x{y}]", 0, TRUE, 5},
                                         FenceCase{"f(a(b)c", 1, FALSE, 1},
                                         FenceCase{"abc", 1, FALSE, 1}));

TEST_F(CModeTest, FlashRestoresPointWhetherOrNotTheFenceIsShown)
{
    Lines text(30, "x");
    text[0] = "(";
    text[29] = "()";
    load(text);
    current_window()->top_line = nth(10);
    for (int32_t offset : {2, 1}) {
        go(29, offset);
        EXPECT_EQ(flash_matching_fence(')'), TRUE);
        EXPECT_EQ(point(), Point(29, offset));
    }
}

TEST_F(CModeTest, ViewModeRefusesTheInsertions)
{
    load({"  "});
    go(0, 2);
    // The buffer holds just blanks, which both insertions would otherwise remove, so a refusal
    // coming too late would show in the text.
    main_->modes |= MODE_VIEW;
    EXPECT_EQ(insert_hash_mark(1, '#'), FALSE);
    EXPECT_EQ(insert_closing_fence(1, '}'), FALSE);
    EXPECT_EQ(run(newline), FALSE);
    EXPECT_EQ(lines(), (Lines{"  "}));
}

}  // namespace
}  // namespace edit_test
