/*
 * Evaluates one-line expressions as macro arguments and compares the resulting text, since
 * numbers, truth values and errors all come back as strings. The fixture's eval sets the execution
 * text, reads a single argument and clears the text again, so a nested call is worked out within
 * that one argument. Tables cover plain values; the single tests cover what depends on state or
 * needs direct calls, such as the rest of the line, the random seed and the function table.
 */
#include "macro/functions.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <string>

#include "edit/case_tables.h"
#include "macro/command_line.h"
#include "macro_fixture.h"

namespace {

struct ExpressionCase {
    const char* expression;
    const char* value;
};

void PrintTo(const ExpressionCase& c, std::ostream* out) { *out << '"' << c.expression << '"'; }

class Functions : public MacroTest, public testing::WithParamInterface<ExpressionCase> {};

TEST_P(Functions, EvaluateAsTheTableSays)
{
    // A failed read would give the fixture's own no-value text, so a row expecting ERROR also
    // requires the read itself to succeed.
    EXPECT_EQ(eval(GetParam().expression), GetParam().value) << GetParam().expression;
}

// Results wrap to 16 signed bits: 300 times 300 is 90000, less 65536 gives 24464, and -32768 has
// no positive partner, so its negation is itself. Division cuts towards zero, so -7 by 2 gives -3
// and remainder -1. Longer names and capitals are accepted, as &ADDITION shows.
INSTANTIATE_TEST_SUITE_P(Arithmetic, Functions, testing::Values(
    ExpressionCase{"&add 32767 1", "-32768"}, ExpressionCase{"&tim 300 300", "24464"},
    ExpressionCase{"&div -7 2", "-3"}, ExpressionCase{"&mod -7 2", "-1"},
    ExpressionCase{"&abs -32768", "-32768"}, ExpressionCase{"&neg -32768", "-32768"},
    ExpressionCase{"&sub -32768 1", "32767"}, ExpressionCase{"&add 1 &tim 2 3", "7"},
    ExpressionCase{"&div -32768 -1", "-32768"}, ExpressionCase{"&mod -32768 -1", "0"},
    ExpressionCase{"&ban 12 10", "8"}, ExpressionCase{"&bor 12 10", "14"},
    ExpressionCase{"&bxo 12 10", "6"}, ExpressionCase{"&bno 0", "-1"},
    ExpressionCase{"&ADDITION 1 2", "3"}, ExpressionCase{"&times 4 5", "20"}));

// A zero divisor gives 0 rather than a fault.
INSTANTIATE_TEST_SUITE_P(DivisionByZero, Functions, testing::Values(
    ExpressionCase{"&div 5 0", "0"}, ExpressionCase{"&mod 5 0", "0"},
    ExpressionCase{"&rnd 0", "1"}));

// &equ compares numbers, not text, so 3 equals 03. &tru is no test for non-zero: 42 gives TRUE but
// 1 gives FALSE.
INSTANTIATE_TEST_SUITE_P(Truth, Functions, testing::Values(
    ExpressionCase{"&and TRUE FALSE", "FALSE"}, ExpressionCase{"&or FALSE T", "TRUE"},
    ExpressionCase{"&not 0", "TRUE"}, ExpressionCase{"&equ 3 03", "TRUE"},
    ExpressionCase{"&gre 2 1", "TRUE"}, ExpressionCase{"&les 2 1", "FALSE"},
    ExpressionCase{"&tru 42", "TRUE"}, ExpressionCase{"&tru 1", "FALSE"}));

// Positions count from 1, and &sin gives 0 for no match. A start beyond the end falls back to the
// last character, so &mid abc 9 2 gives c. In &xla a character whose partner is missing is
// dropped: with lo mapped to L, hello becomes heLL.
INSTANTIATE_TEST_SUITE_P(Texts, Functions, testing::Values(
    ExpressionCase{"&mid abcdef 3 2", "cd"}, ExpressionCase{"&mid abc 9 2", "c"},
    ExpressionCase{"&mid abc 0 2", "ab"}, ExpressionCase{"&mid \"\" 1 2", ""},
    ExpressionCase{"&lef abc 0", ""}, ExpressionCase{"&lef abc 9", "abc"},
    ExpressionCase{"&rig abcdef 2", "ef"}, ExpressionCase{"&rig abc -1", ""},
    ExpressionCase{"&xla hello lo LO", "heLLO"}, ExpressionCase{"&xla hello lo L", "heLL"},
    ExpressionCase{"&cat ab cd", "abcd"}, ExpressionCase{"&len hello", "5"},
    ExpressionCase{"&tri \"ab  ~t\"", "ab"}, ExpressionCase{"&seq abc abc", "TRUE"},
    ExpressionCase{"&sgr b abc", "TRUE"}, ExpressionCase{"&sle ab abc", "TRUE"},
    ExpressionCase{"&sin abc xyz", "0"}, ExpressionCase{"&sin abc \"\"", "1"},
    ExpressionCase{"&asc A", "65"}, ExpressionCase{"&chr 65", "A"}, ExpressionCase{"&chr 0", ""},
    ExpressionCase{"&ind \"%nosuch", "ERROR"}));

INSTANTIATE_TEST_SUITE_P(Unknown, Functions, testing::Values(
    ExpressionCase{"&foo 1 2", "ERROR"}, ExpressionCase{"&add 1 !if", "ERROR"}));

using FunctionCalls = MacroTest;

// Calls next_argument directly because eval clears the line afterwards, and what remains of the
// line is the point here.
TEST_F(FunctionCalls, UnknownFunctionLeavesItsArgumentsOnTheLine)
{
    set_execution_text("&foo 1 2");
    char area[128];
    ASSERT_EQ(next_argument(area), TRUE);
    EXPECT_STREQ(area, "ERROR");
    EXPECT_STREQ(execution_text(), "1 2");
}

// Byte 200 reads as 200 less 256, which is -56, and &chr must turn that back into the same byte.
// Text comparison treats the byte as unsigned, so it sorts after z.
TEST_F(FunctionCalls, CodePageBytesAreSignedAndSortLast)
{
    std::string high(1, static_cast<char>(200));
    EXPECT_EQ(eval(("&asc " + high).c_str()), "-56");
    EXPECT_EQ(eval("&chr -56"), high);
    EXPECT_EQ(eval(("&sgr " + high + " zzz").c_str()), "TRUE");
}

// Each number is derived from the one before, so the order of calls matters. After $seed is put
// back to 0 the rolls repeat the same sequence: 10007 leaves 5 when divided by 6, plus 1 is 6;
// 3914 leaves 2 and gives 3.
TEST_F(FunctionCalls, RandomSequenceFromSeedZero)
{
    const int seeds[] = {10007, 3914, 4207, 24242, 15943};
    for (int expected : seeds) {
        EXPECT_EQ(next_random(), expected);
    }
    ASSERT_EQ(eval("$seed"), "15943");
    char area[] = "$seed";
    VariableRef seed = find_variable(area, sizeof area);
    ASSERT_EQ(assign_variable(seed, "0"), TRUE);
    const char* rolls[] = {"6", "3", "2", "3", "2"};
    for (const char* expected : rolls) {
        EXPECT_EQ(eval("&rnd 6"), expected);
    }
}

TEST_F(FunctionCalls, SearchComparisonIgnoresCaseOutsideExactMode)
{
    ASSERT_TRUE(is_lower('a'));
    EXPECT_EQ(eval("&sin Hello LL"), "3");
}

// Each &add is the second argument of the one before it, so the nesting is 5000 deep and must end
// in an error value.
TEST_F(FunctionCalls, DeepNestingGivesErrorNotACrash)
{
    std::string line;
    for (int i = 0; i < 5000; ++i) {
        line += "&add 1 ";
    }
    line += "1";
    EXPECT_EQ(eval(line.c_str()), "ERROR");
}

TEST_F(FunctionCalls, TableIsSortedAndComplete)
{
    for (int i = 1; i < FUNCTION_COUNT; ++i) {
        // Strictly less, so a duplicate name fails as well as a wrong order.
        EXPECT_LT(std::strcmp(function_table[i - 1].name, function_table[i].name), 0);
    }
    for (const FunctionEntry& row : function_table) {
        EXPECT_EQ(find_function(row.name), &row - function_table);
    }
}

} // namespace
