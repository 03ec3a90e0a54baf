/*
 * Checks the tables that classify characters as lower or upper case and map one form to the other.
 * The tables are shared state that the setters change, so each test starts with editor_reset to
 * get the start-up contents and not what an earlier test left. Lookups take a character code and
 * use its low byte. The same capitals also feed the folding table used by searches, which has to
 * agree with to_upper after each change.
 */
#include "edit/case_tables.h"

#include <gtest/gtest.h>

#include "editor_state.h"

namespace {

struct CaseCase {
    int c;
    bool lower;
    bool upper;
    int upper_form;
    int lower_form;
};

// Being lower case does not require a capital: 131 and 167 count as lower yet map to themselves
// both ways. Pairs above ASCII follow no fixed distance: 129 goes with 154, 135 with 128, and 164
// with 165.
const CaseCase kCases[] = {
    {'a', true, false, 'A', 'a'},   {'z', true, false, 'Z', 'z'},
    {'A', false, true, 'A', 'a'},   {'1', false, false, '1', '1'},
    {129, true, false, 154, 129},   {154, false, true, 154, 129},
    {131, true, false, 131, 131},   {135, true, false, 128, 135},
    {128, false, true, 128, 135},   {164, true, false, 165, 164},
    {165, false, true, 165, 164},   {167, true, false, 167, 167},
    {168, false, false, 168, 168},  {0x8E, false, true, 0x8E, 132},
    {0xFF, false, false, 0xFF, 0xFF}, {'@', false, false, '@', '@'},
};

TEST(CaseTables, StartUpContents)
{
    editor_reset();
    for (const CaseCase& c : kCases) {
        EXPECT_EQ(is_lower(c.c), c.lower) << c.c;
        EXPECT_EQ(is_upper(c.c), c.upper) << c.c;
        EXPECT_EQ(is_letter(c.c), c.lower || c.upper) << c.c;
        EXPECT_EQ(to_upper(c.c), c.upper_form) << c.c;
        EXPECT_EQ(to_lower(c.c), c.lower_form) << c.c;
    }
}

TEST(CaseTables, ClassCountsAboveAscii)
{
    editor_reset();
    int lower = 0, upper = 0;
    for (int c = 128; c < 256; ++c) {
        lower += is_lower(c);
        upper += is_upper(c);
    }
    EXPECT_EQ(lower, 13 + 1 + 6 + 5 + 2);   // 129..141, 145, 147..152, 160..164, 166..167
    EXPECT_EQ(upper, 8);
}

TEST(CaseTables, SwapCaseAndInPlace)
{
    editor_reset();
    EXPECT_EQ(swap_case('a'), 'A');
    EXPECT_EQ(swap_case('A'), 'a');
    EXPECT_EQ(swap_case('5'), '5');
    unsigned char c = 'q';
    upper_case_in_place(c);
    EXPECT_EQ(c, 'Q');
    lower_case_in_place(c);
    EXPECT_EQ(c, 'q');
}

TEST(CaseTables, SettersChangeOneTableOnly)
{
    editor_reset();
    EXPECT_FALSE(is_letter(200));
    // Giving 200 a lower form is what makes it upper case. The link runs one way, so 201 does not
    // become a lower-case letter.
    EXPECT_EQ(set_lower_of(200, 201), 201);
    EXPECT_TRUE(is_upper(200));
    EXPECT_EQ(to_lower(200), 201);
    EXPECT_FALSE(is_lower(201));
    // Zero takes the capital away: 'a' is then no longer lower case, and to_upper returns it
    // unchanged.
    EXPECT_EQ(set_upper_of('a', 0), 0);
    EXPECT_FALSE(is_lower('a'));
    EXPECT_EQ(to_upper('a'), 'a');
    // A fresh editor has the start-up tables again.
    editor_reset();
    EXPECT_FALSE(is_upper(200));
    EXPECT_TRUE(is_lower('a'));
}

// The table searches compare through follows every change of the capitals:
// a search that ignores case must match exactly when to_upper says so.
TEST(CaseTables, SearchFoldingFollowsTheCapitals)
{
    editor_reset();
    EXPECT_EQ(set_upper_of(201, 200), 200);
    EXPECT_EQ(set_upper_of('a', 0), 0);
    // A capital may be a different letter, so 'b' now folds to 'Z' and no longer matches 'B' when
    // case is ignored.
    EXPECT_EQ(set_upper_of('b', 'Z'), 'Z');
    const unsigned char* fold = case_fold_table(false);
    const unsigned char* exact = case_fold_table(true);
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(fold[c], to_upper(c)) << c;
        EXPECT_EQ(exact[c], c) << c;
    }
    editor_reset();
    EXPECT_EQ(case_fold_table(false)['a'], 'A');
    EXPECT_EQ(case_fold_table(false)[201], 201);
}

TEST(CaseTables, NegativeAndWideValuesUseTheirByte)
{
    editor_reset();
    // Where char is signed, 0x81 arrives as -127, and indexing a table with that would read before
    // its start; the low byte gives 129. Likewise 0x100 + 'a' is 353, whose low byte is 97, 'a'.
    EXPECT_TRUE(is_lower(static_cast<char>(0x81)));   // a signed char of a code-page byte
    EXPECT_EQ(to_upper(0x100 + 'a'), 'A');
}

} // namespace
