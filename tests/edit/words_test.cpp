/*
 * Checks the word and paragraph commands by calling their functions through run instead of typing
 * keys. A test loads lines, places point with go, runs a command, then looks at the lines, point,
 * kill buffer or message. Steps within a test build on each other: a command starts from the text
 * and point left by the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/message_catalogue.h"
#include "edit/edit.h"
#include "edit_fixture.h"

namespace edit_test {
namespace {

using WordsTest = EditTest;

TEST_F(WordsTest, InWordIsFalseAtLineEndsAndOnNonLetterCodes)
{
    load({"a9\x9B\xC0-"});
    for (int32_t o : {0, 1})
        EXPECT_TRUE((go(0, o), in_word())) << o;
    // Offset 5 is the line's end, where there is no character to test.
    for (int32_t o : {2, 3, 4, 5})
        EXPECT_FALSE((go(0, o), in_word())) << o;
}

TEST_F(WordsTest, WordMotion)
{
    // The literal is split because b and a would otherwise be read as further digits of the \xC1
    // escape. Words start at 0, 5 and 10, and the line ends at 13.
    load({"foo  bar\xC0\xC1" "baz", "qux"});
    go(0, 1);
    ASSERT_EQ(run(next_word), TRUE);
    EXPECT_EQ(point(), Point(0, 5));
    ASSERT_EQ(run(next_word), TRUE);   // the high bytes separate words
    EXPECT_EQ(point(), Point(0, 10));
    ASSERT_EQ(run(end_of_word), TRUE);
    EXPECT_EQ(point(), Point(0, 13));
    ASSERT_EQ(run(previous_word, TRUE, 2), TRUE);
    EXPECT_EQ(point(), Point(0, 5));
    // Reaching the buffer's start inside the word fails, on its first character.
    EXPECT_EQ(run(next_word, TRUE, -1), FALSE);
    EXPECT_EQ(point(), Point(0, 0));
    EXPECT_EQ(run(previous_word), FALSE);
}

TEST_F(WordsTest, CaseWordCommands)
{
    load({"hello WORLD mIxEd"});
    ASSERT_EQ(run(case_word_upper), TRUE);
    EXPECT_EQ(lines()[0], "HELLO WORLD mIxEd");
    EXPECT_EQ(point(), Point(0, 5));
    ASSERT_EQ(run(case_word_lower), TRUE);
    EXPECT_EQ(lines()[0], "HELLO world mIxEd");
    ASSERT_EQ(run(case_word_capitalize), TRUE);
    EXPECT_EQ(lines()[0], "HELLO world Mixed");
    EXPECT_EQ(run(case_word_upper, TRUE, -1), FALSE);
}

TEST_F(WordsTest, DeleteNextWord)
{
    load({"foo barbaz  qux"});
    go(0, 7);
    ASSERT_EQ(run(delete_next_word), TRUE);
    EXPECT_EQ(lines()[0], "foo barqux");
    EXPECT_EQ(kill_text(), "baz  ");
    // The text is still foo barqux after this, as the result shows. A count of 0 deletes only the
    // rest of the word, oo, and keeps the blank after it.
    load({});
    go(0, 1);
    ASSERT_EQ(run(delete_next_word, TRUE, 0), TRUE);
    EXPECT_EQ(lines()[0], "f barqux");
}

TEST_F(WordsTest, DeletePreviousWordTakesTheSeparatorsUpToPoint)
{
    load({"foo bar  "});
    go(0, 9);
    ASSERT_EQ(run(delete_previous_word), TRUE);
    EXPECT_EQ(lines()[0], "foo ");
    EXPECT_EQ(kill_text(), "bar  ");
    EXPECT_EQ(run(delete_previous_word, TRUE, 0), FALSE);
}

TEST_F(WordsTest, WrapWordReplacesTheBlankBeforeTheWord)
{
    load({"aaa bbb"});
    go(0, 7);
    ASSERT_EQ(run(wrap_word), TRUE);
    EXPECT_EQ(lines(), (Lines{"aaa", "bbb"}));
    EXPECT_EQ(point(), Point(1, 3));
}

TEST_F(WordsTest, WrapWordWithTheOnlyBlankAtOffsetZeroBreaksAtTheEnd)
{
    // Breaking at offset 0 would only put an empty line above the same long word.
    load({" abcdef"});
    go(0, 7);
    ASSERT_EQ(run(wrap_word), TRUE);
    EXPECT_EQ(lines(), (Lines{" abcdef", ""}));
}

struct FillCase {
    const char* name;
    int fill;
    Lines before;
    Lines after;
};
class FillTest : public EditTest, public testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, BreaksAtTheLastBlankBeforeTheFillColumn)
{
    load(GetParam().before);
    set_fill_column_value(GetParam().fill);
    ASSERT_EQ(run(fill_paragraph), TRUE);
    EXPECT_EQ(lines(), GetParam().after);
}

// With a fill column of 10, "aaa bbb" takes 7 cells and adding ccc would make 11, so the line
// breaks before it. A word longer than the column stays whole. A paragraph that runs to the
// buffer's end gets an empty line after it. The strings with a NUL pass their length, as a plain
// literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, FillTest,
    testing::Values(FillCase{"Single", 10, {"aaa bbb ccc ddd"}, {"aaa bbb", "ccc ddd", ""}},
                    FillCase{"Joined", 10, {"aaa", "bbb ccc", "ddd"}, {"aaa bbb", "ccc ddd", ""}},
                    FillCase{"LongWord", 5, {"abcdefgh ij"}, {"abcdefgh", "ij", ""}},
                    FillCase{"KeepsNul", 20, {std::string("a\0b", 3), "c"},
                             {std::string("a\0b c", 5), ""}},
                    FillCase{"StopsAtBlankLine", 20, {"a", "b", "", "c", "d"},
                             {"a b", "", "c", "d"}}),
    [](const testing::TestParamInfo<FillCase>& i) { return i.param.name; });

TEST_F(WordsTest, FillParagraphKeepsPointOnTheSameCharacter)
{
    load({"aaa bbb", "ccc ddd", "", "next"});
    set_fill_column_value(20);
    go(1, 5);   // the second d
    ASSERT_EQ(run(fill_paragraph), TRUE);
    EXPECT_EQ(lines()[0], "aaa bbb ccc ddd");
    // The joined line puts "aaa bbb" and a blank, 8 characters, before the old second line, so
    // offset 5 becomes 13.
    EXPECT_EQ(point(), Point(0, 13));
}

TEST_F(WordsTest, FillParagraphWithoutWordsOrFillColumnChangesNothing)
{
    load({"  ", "--"});
    EXPECT_EQ(run(fill_paragraph), FALSE);
    EXPECT_EQ(lines(), (Lines{"  ", "--"}));
    set_fill_column_value(0);
    EXPECT_EQ(run(fill_paragraph), FALSE);
    // The text still has no words, so this message shows that the missing fill column takes
    // precedence.
    EXPECT_EQ(message(), msg(Msg::NoFillColumn));
}

TEST_F(WordsTest, KillParagraphKeepsEveryPassInTheKillBuffer)
{
    load({"one", "two", "", "three", "", "four"});
    go(0, 1);
    ASSERT_EQ(run(kill_paragraph, TRUE, 2), TRUE);
    EXPECT_EQ(lines(), (Lines{"four"}));
    // Line ends are held as \r. The first pass takes one, two and the blank line; the second adds
    // three and its blank line instead of replacing the first.
    EXPECT_EQ(kill_text(), "one\rtwo\r\rthree\r\r");
    EXPECT_EQ(run(kill_paragraph, TRUE, -1), FALSE);
}

TEST_F(WordsTest, CountWordsReport)
{
    load({"ab cd", ""});
    mark_at(0, 0);
    go(1, 0);
    ASSERT_EQ(run(count_words), TRUE);
    // Five characters and one line end make 6, and 6 over 2 words is 3.00. The lines reported are
    // the line ends plus one.
    EXPECT_EQ(message(), "ቃላት 2፣ ፊደላት 6፣ መስመሮች 2፣ በአማካይ በቃል 3.00 ፊደላት");
    current_window()->mark_lines[0] = nullptr;
    EXPECT_EQ(run(count_words), FALSE);
}

// More line ends than a 16-bit number holds are still counted right.
TEST_F(WordsTest, CountWordsOverManyLines)
{
    load(Lines(40000, "a"));
    mark_at(0, 0);
    ASSERT_EQ(run(end_of_file), TRUE);
    ASSERT_EQ(run(count_words), TRUE);
    EXPECT_EQ(message(), "ቃላት 40000፣ ፊደላት 80000፣ መስመሮች 40001፣ በአማካይ በቃል 2.00 ፊደላት");
}

// A region of rules and punctuation with few words has a large average;
// it must not wrap round.
TEST_F(WordsTest, CountWordsLargeAverage)
{
    // The 1001 characters and one line end make 1002 for a single word; in hundredths that average
    // is 100200, more than 16 bits hold.
    load({"ab " + std::string(998, '-'), ""});
    mark_at(0, 0);
    go(1, 0);
    ASSERT_EQ(run(count_words), TRUE);
    EXPECT_EQ(message(), "ቃላት 1፣ ፊደላት 1002፣ መስመሮች 2፣ በአማካይ በቃል 1002.00 ፊደላት");
}

}  // namespace
}  // namespace edit_test
