/*
 * Checks the bottom row of the screen: how a message is formatted, drawn, cut, recorded and
 * erased. Tests write through the message functions and read the result from two sides, the
 * recorder, which holds what the driver was told to draw, and last_message, which holds the
 * recorded text. The two may differ, since the row stops short of the last column while the record
 * has a longer limit of its own. The final test covers the cursor moves that drawing depends on.
 */
#include "screen_fixture.h"

#include <algorithm>

namespace {

class MessageLineTest : public ScreenTest {
protected:
    static std::string shown()
    {
        std::string s = recorder().bottom;
        // Drops the padding blanks. On a blank row find_last_not_of gives npos, which plus 1 wraps
        // to 0, so the whole string is erased and the result is empty.
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

// A format with its arguments and the text expected both on the row and in the record.
struct FormatCase {
    const char* name;
    const char* format;
    std::vector<MessageArg> args;
    std::string expected;
};

class MessageFormat : public MessageLineTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(MessageFormat, ShowsAndRecords)
{
    const FormatCase& c = GetParam();
    message_write_args(c.format, c.args.data(), static_cast<int>(c.args.size()));
    EXPECT_EQ(shown(), c.expected);
    EXPECT_STREQ(last_message(), c.expected.c_str());
    EXPECT_TRUE(message_present());
    // The expected texts are plain ASCII, so their byte count is also the column where the message
    // ends.
    EXPECT_EQ(message_column(), static_cast<int>(c.expected.size()));
}

// %f prints hundredths: 583 gives 5.83 and 5 gives 0.05. %d keeps 16 bits, so 40000 becomes 40000
// - 65536 = -25536, while %D takes an int32_t in full. An unknown letter is printed without its
// percent sign and a lone percent at the end stays, so "%q%" gives "q%". A missing argument or one
// of the wrong kind prints nothing. The lowest 32-bit value is written as -2147483647 - 1 because
// 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageFormat,
    testing::Values(
        FormatCase{"plain", "hello", {}, "hello"},
        FormatCase{"percent", "100%% done", {}, "100% done"},
        FormatCase{"hex_255", "%x", {255}, "FF"},
        FormatCase{"hex_letters", "[%x]", {0xABC}, "[ABC]"},
        FormatCase{"fixed_314", "%f", {314}, "3.14"},
        FormatCase{"fixed_small", "%f", {5}, "0.05"},
        FormatCase{"fixed_negative", "%f", {-314}, "-3.14"},
        FormatCase{"fixed_negative_small", "%f", {-50}, "-0.50"},
        FormatCase{"decimal_negative", "%d", {-5}, "-5"},
        FormatCase{"decimal_zero", "%d", {0}, "0"},
        FormatCase{"decimal_is_16_bit", "%d", {40000}, "-25536"},
        FormatCase{"decimal_most_negative", "%d", {-32768}, "-32768"},
        FormatCase{"octal", "%o", {8}, "10"},
        FormatCase{"octal_negative", "%o", {-8}, "-10"},
        FormatCase{"long", "%D", {int32_t{2000000000}}, "2000000000"},
        FormatCase{"long_negative", "%D", {int32_t{-2147483647 - 1}}, "-2147483648"},
        FormatCase{"string", "[%s]", {"abc"}, "[abc]"},
        FormatCase{"mixed", "Words %D Chars %D Lines %d Avg chars/word %f",
                   {int32_t{12}, int32_t{70}, 3, 583},
                   "Words 12 Chars 70 Lines 3 Avg chars/word 5.83"},
        FormatCase{"unknown_letter", "%q%", {}, "q%"},
        FormatCase{"missing_argument", "a%sb%dc", {}, "abc"},
        FormatCase{"wrong_kind", "%s|%d", {7, "x"}, "|"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST_F(MessageLineTest, VariadicFormWritesTheSameAsTheArgumentList)
{
    // The template form has to pick the kind of each argument itself; a std::string, an int for %d
    // and an int for %x are mixed here on purpose.
    message_write("%s has %d lines (%x)", std::string("main"), 12, 255);
    EXPECT_EQ(shown(), "main has 12 lines (FF)");
}

TEST_F(MessageLineTest, WritesAtTheStartOfTheBottomRowAndClearsTheRest)
{
    message_write("a long first message");
    message_write("short");
    EXPECT_EQ(shown(), "short");
    const auto& calls = recorder().calls;
    // The rest of the row is cleared after the text and before the flush, otherwise the tail of
    // the longer first message would still show behind "short".
    EXPECT_EQ(calls[calls.size() - 2], "eeol");
    EXPECT_EQ(calls.back(), "flush");
    EXPECT_EQ(recorder().foreground, 7);
    EXPECT_EQ(recorder().background, 0);
}

TEST_F(MessageLineTest, LongMessageIsCutBeforeTheLastColumnButRecorded)
{
    std::string text(100, 'm');
    message_write(text.c_str());
    // Of the 80 columns the last stays blank, so 79 of the 100 characters are drawn; the record
    // keeps all 100.
    EXPECT_EQ(shown(), std::string(79, 'm'));
    EXPECT_EQ(last_message(), text);
}

// The record is cut at 127 characters whichever way it is set, and each new message replaces it
// instead of adding to it.
TEST_F(MessageLineTest, LastMessageKeepsTheFirst127Characters)
{
    std::string text(300, 'k');
    message_write(text.c_str());
    EXPECT_EQ(std::string(last_message()), std::string(127, 'k'));
    message_write("next");
    EXPECT_STREQ(last_message(), "next");
    set_last_message(std::string(200, 'v').c_str());
    EXPECT_EQ(std::string(last_message()), std::string(127, 'v'));
}

TEST_F(MessageLineTest, NothingAtAllWhileDiscmdIsOff)
{
    message_write("before");
    set_discmd(false);
    // Clears the calls made for "before", so that an empty list can only mean that the hidden
    // message drew nothing.
    recorder().calls.clear();
    message_write("hidden %d", 5);
    EXPECT_TRUE(recorder().calls.empty());
    EXPECT_STREQ(last_message(), "before");
    // A forced write still goes through the formatter, which turns the doubled percent sign into
    // one.
    message_force("forced %%");
    EXPECT_EQ(shown(), "forced %");
    EXPECT_FALSE(discmd());  // restored after the forced write
}

TEST_F(MessageLineTest, EraseBlanksTheLine)
{
    message_write("something");
    message_erase();
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(message_present());
    EXPECT_EQ(message_column(), 0);
}

// A terminal that cannot clear to the end of the row gets blanks written over the old text, with
// the same visible result and no "eeol" call.
TEST_F(MessageLineTest, WithoutEraseToEndOfLineBlanksAreWritten)
{
    driver().can_erase_eol = false;
    message_write("a long first message");
    message_write("short");
    EXPECT_EQ(shown(), "short");
    const auto& calls = recorder().calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "eeol"), 0);
    recorder().calls.clear();
    message_erase();
    EXPECT_EQ(shown(), "");
    // The blanks moved the real cursor, so it is sent back to column 0.
    EXPECT_EQ(recorder().calls.back(), "flush");
    EXPECT_EQ(recorder().row, 24);
    EXPECT_EQ(recorder().column, 0);
}

TEST_F(MessageLineTest, PutCharStopsShowingAtTheLastColumn)
{
    // Fills columns 0 to 77, so y goes to column 78, the last one that may show. The test then
    // steps the column to 79 itself, where z is recorded but not drawn.
    message_write(std::string(78, 'p').c_str());
    message_put_char('y');
    set_message_column(message_column() + 1);
    message_put_char('z');
    EXPECT_EQ(recorder().bottom, std::string(78, 'p') + "y ");
    EXPECT_EQ(std::string(last_message()), std::string(78, 'p') + "yz");
}

TEST_F(MessageLineTest, MoveCursorSkipsMovesToWhereItIs)
{
    move_cursor(3, 4);
    int moves = recorder().moves;
    move_cursor(3, 4);
    EXPECT_EQ(recorder().moves, moves);
    // Once the remembered position is dropped, the same move has to be sent again, as the cursor
    // may be anywhere.
    forget_physical_cursor();
    move_cursor(3, 4);
    EXPECT_EQ(recorder().moves, moves + 1);
}

} // namespace
