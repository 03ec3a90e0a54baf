/*
 * Pins down how macro values, which are held as text, are read as numbers and truth values and
 * turned back into text, and how the first character of a token decides its kind. Tables of inputs
 * and expected results feed the parameterised tests. The tests at the end go one step further and
 * evaluate whole tokens, where a kind without a value must be told apart from a name that is
 * unknown.
 */
#include "macro/value.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "macro_fixture.h"

namespace {

struct NumberCase {
    const char* text;
    int expected;
};

// GoogleTest finds this overload through the parameter's type, so a failure shows the quoted
// input; it must stay in the same namespace as the struct.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class TextToNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(TextToNumber, ReadsLikeTheValueModel)
{
    EXPECT_EQ(text_to_number(GetParam().text), GetParam().expected) << GetParam().text;
}

// One minus may be followed by a plus, but not the other way round: "-+7" is -7 and "+-7" is 0.
// Reading stops at the first character that does not fit, so "12abc" is 12 and "- 3" is 0. Results
// wrap to sixteen bits: 32768 becomes -32768 and 65536 becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, TextToNumber, testing::Values(
    NumberCase{"  42", 42}, NumberCase{"-7", -7}, NumberCase{"-+7", -7}, NumberCase{"+-7", 0},
    NumberCase{"+7", 7}, NumberCase{"abc", 0}, NumberCase{"", 0}, NumberCase{"12abc", 12},
    NumberCase{"\t 5", 5}, NumberCase{"32767", 32767}, NumberCase{"32768", -32768},
    NumberCase{"65536", 0}, NumberCase{"-32768", -32768}, NumberCase{"- 3", 0}));

TEST(NumberToText, RendersEverySixteenBitValue)
{
    EXPECT_STREQ(number_to_text(-32768), "-32768");
    EXPECT_STREQ(number_to_text(0), "0");
    EXPECT_STREQ(number_to_text(32767), "32767");
    EXPECT_STREQ(number_to_text(32768), "-32768");   // wraps like the arithmetic
    EXPECT_STREQ(number_to_text(-1), "-1");
}

struct TruthCase {
    const char* text;
    bool expected;
};

void PrintTo(const TruthCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class TextToTruth : public testing::TestWithParam<TruthCase> {};

TEST_P(TextToTruth, ReadsFirstLetterThenNumber)
{
    EXPECT_EQ(text_to_truth(GetParam().text), GetParam().expected) << GetParam().text;
}

// A capital T at the start is enough, so "Tomorrow" is true. Lower-case "true" is not a match and
// counts as a number, which is 0 and therefore false, while "-1" is true because it is not zero.
INSTANTIATE_TEST_SUITE_P(Cases, TextToTruth, testing::Values(
    TruthCase{"TRUE", true}, TruthCase{"T", true}, TruthCase{"1", true}, TruthCase{"-1", true},
    TruthCase{"Tomorrow", true}, TruthCase{"Tx", true}, TruthCase{"FALSE", false},
    TruthCase{"F", false}, TruthCase{"0", false}, TruthCase{"true", false},
    TruthCase{"yes", false}, TruthCase{"", false}, TruthCase{"FOO", false}));

TEST(TruthToText, AnyNonZeroIsTrue)
{
    EXPECT_STREQ(truth_to_text(2), "TRUE");
    EXPECT_STREQ(truth_to_text(0), "FALSE");
    EXPECT_STREQ(empty_if_none(nullptr), "");
}

struct KindCase {
    const char* token;
    TokenKind kind;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << '"' << c.token << '"'; }

class TokenKinds : public testing::TestWithParam<KindCase> {};

TEST_P(TokenKinds, DecidedByFirstCharacter)
{
    EXPECT_EQ(token_kind(GetParam().token), GetParam().kind) << GetParam().token;
}

// Only a digit starts a number here: "9x" is a number, but "-5" falls through to the command kind
// because of its minus sign.
INSTANTIATE_TEST_SUITE_P(Cases, TokenKinds, testing::Values(
    KindCase{"", TOKEN_EMPTY}, KindCase{"@x", TOKEN_PROMPT}, KindCase{"#b", TOKEN_BUFFER},
    KindCase{"%v", TOKEN_USER_VARIABLE}, KindCase{"$seed", TOKEN_VARIABLE},
    KindCase{"&add", TOKEN_FUNCTION}, KindCase{"!if", TOKEN_DIRECTIVE},
    KindCase{"*top", TOKEN_LABEL}, KindCase{"0", TOKEN_NUMBER}, KindCase{"9x", TOKEN_NUMBER},
    KindCase{"\"abc", TOKEN_STRING}, KindCase{"-5", TOKEN_COMMAND},
    KindCase{"forward-character", TOKEN_COMMAND}));

using EvaluateToken = MacroTest;

TEST_F(EvaluateToken, EachKindGivesItsValue)
{
    EXPECT_STREQ(evaluate_token("\"abc"), "abc");
    EXPECT_STREQ(evaluate_token("-5"), "-5");
    EXPECT_STREQ(evaluate_token("17"), "17");
    EXPECT_STREQ(evaluate_token(""), "");
    // Directives and labels have no value at all and give a null pointer, so callers must check
    // before using the result as text. Unknown variables and functions give the text "ERROR"
    // instead.
    EXPECT_EQ(evaluate_token("!if"), nullptr);
    EXPECT_EQ(evaluate_token("*top"), nullptr);
    EXPECT_STREQ(evaluate_token("%unset"), "ERROR");
    EXPECT_STREQ(evaluate_token("$progname"), "Ovrelwrite");
    EXPECT_STREQ(evaluate_token("$nosuch"), "ERROR");
    EXPECT_STREQ(evaluate_token("&foo"), "ERROR");
}

TEST_F(EvaluateToken, MissingBufferHasNoValue)
{
    EXPECT_EQ(evaluate_token("#no-such-buffer"), nullptr);
}

} // namespace
