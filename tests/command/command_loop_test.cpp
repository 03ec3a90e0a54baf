/*
 * Runs scripted keys through the command loop and checks what comes out: the flag and count a
 * probe command received, the buffer text, the last message, the beeps or the exit status. Most
 * tests call type, which queues keys and makes passes until they are used up. Some call
 * execute_key directly, which skips key reading and lets them check the returned status.
 */
#include "command/command_loop.h"

#include "command/keyboard_macro.h"
#include "command_fixture.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"

namespace {

class LoopTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // The call list is a static that outlives each test, so calls from an earlier one would
        // spoil the size checks.
        probe_calls().clear();
    }
};

// Numeric arguments reach the command that follows them.
struct ArgumentCase {
    const char* name;
    const char* keys;   // the probe is bound to "x" and "-"
    int flag;
    int count;
    char tag;
};

// Each universal argument multiplies by 4, so two give 16, and 12 followed by another gives 48. A
// first digit replaces the 4 instead. A minus counts as a sign only before any digit; a lone one
// means -1 after ^U but 0 after Meta.
const ArgumentCase kArguments[] = {
    {"no_argument", "x", FALSE, 1, 'x'},
    {"universal_twice", "^U ^U x", TRUE, 16, 'x'},
    {"universal_digits_replace_four", "^U 5 x", TRUE, 5, 'x'},
    {"digits_then_universal_multiply", "^U 1 2 ^U x", TRUE, 48, 'x'},
    {"universal_minus", "^U - x", TRUE, -1, 'x'},
    {"universal_minus_digit", "^U - 3 x", TRUE, -3, 'x'},
    {"minus_after_digit_is_the_command_key", "^U 3 -", TRUE, 3, '-'},
    {"meta_digits", "M-1 2 x", TRUE, 12, 'x'},
    {"meta_lone_minus_is_zero", "M-- x", TRUE, 0, 'x'},
    {"meta_minus_digit", "M-- 5 x", TRUE, -5, 'x'},
    {"escape_digits", "^[ 4 2 x", TRUE, 42, 'x'},
};

class Arguments : public LoopTest, public testing::WithParamInterface<ArgumentCase> {};

TEST_P(Arguments, ReachTheCommand)
{
    const ArgumentCase& c = GetParam();
    bind_probe<'x'>('x');
    // Bound too, so that a minus which ends the argument shows up as a call with its own tag.
    bind_probe<'-'>('-');
    type(c.keys);
    // Exactly one call also shows that no argument key ran a probe.
    ASSERT_EQ(probe_calls().size(), 1u);
    EXPECT_EQ(probe_calls()[0].tag, c.tag);
    EXPECT_EQ(probe_calls()[0].flag, c.flag);
    EXPECT_EQ(probe_calls()[0].count, c.count);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Loop, Arguments, testing::ValuesIn(kArguments),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LoopTest, RepeatedUniversalArgumentQuadruplesUntilItWouldOverflow)
{
    bind_probe<'x'>('x');
    // Seven presses give 4 to the power 7, 16384. The eighth falls back to 1 instead of reaching
    // 65536, and the ninth starts again at 4.
    const int expected[] = {4, 16, 64, 256, 1024, 4096, 16384, 1, 4};
    std::string keys;
    for (int presses = 1; presses <= 9; ++presses) {
        keys += "^U ";
        probe_calls().clear();
        type(keys + "x");
        ASSERT_EQ(probe_calls().size(), 1u);
        EXPECT_EQ(probe_calls()[0].count, expected[presses - 1]) << presses << " presses";
    }
}

TEST_F(LoopTest, ArgumentIsShownWhileTyped)
{
    bind_probe<'x'>('x');
    queue("^U ^U");
    // The probe writes no message, so running it would not replace the argument's.
    queue("x");
    // Stop before the command runs: read the argument keys only.
    command_loop_pass();
    EXPECT_STREQ(last_message(), "Arg: 16");
}

// A binding wins over the digit's use as an argument: flag FALSE and count 1 show that no argument
// was built.
TEST_F(LoopTest, BoundMetaDigitRunsItsCommand)
{
    bind_probe<'1'>(META_FLAG | '1');
    type("M-1");
    ASSERT_EQ(probe_calls().size(), 1u);
    EXPECT_EQ(probe_calls()[0].tag, '1');
    EXPECT_EQ(probe_calls()[0].flag, FALSE);
    EXPECT_EQ(probe_calls()[0].count, 1);
}

TEST_F(LoopTest, PrefixKeysFoldIntoTheNextKeyUpperCased)
{
    bind_probe<'m'>(META_FLAG | 'X');
    bind_probe<'c'>(CTLX_FLAG | 'Q');
    // The letters are typed in lower case but bound in upper case, so the probes are found only if
    // the loop folds them.
    type("^[ x ^U 3 ^X q");
    ASSERT_EQ(probe_calls().size(), 2u);
    EXPECT_EQ(probe_calls()[0].tag, 'm');
    EXPECT_EQ(probe_calls()[1].tag, 'c');
    // The argument given to ctlx-prefix goes on to the prefixed key.
    EXPECT_EQ(probe_calls()[1].flag, TRUE);
    EXPECT_EQ(probe_calls()[1].count, 3);
}

TEST_F(LoopTest, ExitWithArgumentStopsWithThatStatus)
{
    type("^U 3 ^X^C");
    EXPECT_TRUE(stop_requested());
    EXPECT_EQ(g_editor.command.exit_status, 3);
}

TEST_F(LoopTest, ExitWithoutChangesStopsWithZero)
{
    // No answer is queued, so a prompt wanting one would make TearDown fail.
    type("^X^C");
    EXPECT_TRUE(stop_requested());
    EXPECT_EQ(g_editor.command.exit_status, 0);
}

TEST_F(LoopTest, ToggleKeysSwitchInputQuietly)
{
    type("A-L");
    EXPECT_FALSE(ethiopic_input());
    EXPECT_EQ(key_script().beeps, 0);
    EXPECT_STREQ(last_message(), "");
    // The first half left the input off, so TRUE here can only come from this key. The beep count
    // is a running total over both.
    type("A-A");
    EXPECT_TRUE(ethiopic_input());
    EXPECT_EQ(key_script().beeps, 0);
    EXPECT_STREQ(last_message(), "");
}

TEST_F(LoopTest, AbortRingsStopsRecordingAndReturnsAbort)
{
    type("^X(");
    // Makes sure recording is on, so that finding it off later shows the abort ended it.
    ASSERT_TRUE(keyboard_macro_recording());
    EXPECT_EQ(execute_key(CONTROL_FLAG | 'G', FALSE, 1), ABORT);
    EXPECT_FALSE(keyboard_macro_recording());
    EXPECT_EQ(key_script().beeps, 1);
    EXPECT_STREQ(last_message(), msg(Msg::Aborted));
}

TEST_F(LoopTest, SelfInsertCountRules)
{
    EXPECT_EQ(execute_key('x', TRUE, 0), TRUE);
    EXPECT_EQ(execute_key('x', TRUE, -2), FALSE);
    // Covers both calls above: a count of zero succeeds and a negative one fails, yet neither
    // inserts anything.
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(execute_key(CONTROL_FLAG | '@', FALSE, 1), FALSE);   // unbound control key
    // A total for all three calls, so just one of them rang.
    EXPECT_EQ(key_script().beeps, 1);
}

TEST_F(LoopTest, UniversalArgumentRepeatsInsertion)
{
    type("^U ^U x");
    EXPECT_EQ(buffer_text(), std::string(16, 'x'));
}

TEST_F(LoopTest, UniversalArgumentThenMinusInsertsMinusSigns)
{
    type("^U 3 -");
    EXPECT_EQ(buffer_text(), "---");
}

TEST_F(LoopTest, OverModeTypesOverATabOnlyAtTheLastColumnOfItsStop)
{
    current_buffer()->modes |= MODE_OVER;
    ASSERT_EQ(line_insert_string("ab\t"), TRUE);
    // Puts point back before the tab, which fills columns 2 to 7. Typing at column 2 leaves part
    // of it over, so the character is inserted.
    current_window()->point_offset = 2;
    type_text("c");
    EXPECT_EQ(buffer_text(), "abc\t");   // inserted before the tab at offset 2
    // At offset 7 of a tab stop of 8 the tab is replaced.
    ASSERT_EQ(line_insert_string("defg"), TRUE);
    // The tab now fills column 7 alone, so the next character takes its whole place.
    ASSERT_EQ(current_window()->point_offset, 7);
    type_text("h");
    EXPECT_EQ(buffer_text(), "abcdefgh");
}

TEST_F(LoopTest, AutoSaveCountsKeysNotCharacters)
{
    current_buffer()->modes |= MODE_ASAVE;
    set_autosave_count(2);
    type("^U 5 x");
    // Five characters went in, but the count fell only from 2 to 1; the argument keys did not
    // count either.
    EXPECT_EQ(autosave_count(), 1);
    type_text("y");
    // The second key uses up the count, which then starts again from the full interval.
    EXPECT_EQ(autosave_count(), autosave_interval());
}

} // namespace
