/*
 * Checks the key table through its direct calls and through keys fed to the command loop. The
 * table is an array ended by a BINDING_END entry, and the slot numbers expected here follow from
 * its default contents, so adding or removing a default binding shifts them. Some tests change
 * bindings with add_binding and remove_binding and look them up again, while others drive the
 * bind, unbind and describe commands and read the outcome from the table or the message line. The
 * last two run bindings that have nothing to execute.
 */
#include "command/key_table.h"

#include <cstring>

#include "command/command_state.h"
#include "command/commands.h"
#include "command_fixture.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"

namespace {

// Counts up to the end marker without including it, so the result is also the marker's index: with
// 156 bindings they fill slots 0 to 155.
int binding_count()
{
    int n = 0;
    while (key_table()[n].kind != BINDING_END)
        ++n;
    return n;
}

class KeyTableTest : public CommandTest {};

TEST_F(KeyTableTest, StartsWithTheDefaultBindingsInOrder)
{
    EXPECT_EQ(binding_count(), 156);
    EXPECT_EQ(key_table()[0].code, CONTROL_FLAG | 'A');
    EXPECT_EQ(key_table()[0].command, beginning_of_line);
    EXPECT_EQ(key_table()[154].code, 0x7F);
    EXPECT_EQ(key_table()[154].command, delete_previous_character);
    EXPECT_EQ(key_table()[155].code, META_FLAG | '$');
    EXPECT_EQ(key_table()[155].command, spell_word);
    EXPECT_STREQ(binding_name(find_binding(CTLX_FLAG | CONTROL_FLAG | 'F')), "find-file");
    EXPECT_STREQ(binding_name(find_binding(0x2830)), "execute-macro-10");
    // Two names share one function: the first in the table names it.
    EXPECT_STREQ(binding_name(find_binding(CTLX_FLAG | CONTROL_FLAG | 'D')), "detab-line");
    EXPECT_EQ(find_binding(META_FLAG | 'J'), nullptr);
}

TEST_F(KeyTableTest, FindCommandFindsEveryNameByBisection)
{
    int n = 0;
    for (const CommandEntry* e = command_table; e->name; ++e, ++n)
        EXPECT_EQ(find_command(e->name), e->function) << e->name;
    EXPECT_EQ(n, 197);
    // Near misses must fail: the match is case-sensitive, and a prefix of a name is not enough.
    // The empty name sorts before every real one, which drives the bisection to its lower end.
    EXPECT_EQ(find_command("Find-file"), nullptr);
    EXPECT_EQ(find_command("find-fil"), nullptr);
    EXPECT_EQ(find_command("zzz"), nullptr);
    EXPECT_EQ(find_command(""), nullptr);
}

TEST_F(KeyTableTest, RemoveMovesTheLastBindingIntoTheSlot)
{
    // Copied by value, because the removal turns slot 155 into the end marker.
    KeyBinding last = key_table()[155];
    ASSERT_TRUE(remove_binding(CONTROL_FLAG | 'B'));
    EXPECT_EQ(key_table()[1].code, last.code);
    EXPECT_EQ(key_table()[155].kind, BINDING_END);
    EXPECT_EQ(find_binding(CONTROL_FLAG | 'B'), nullptr);
    EXPECT_FALSE(remove_binding(CONTROL_FLAG | 'B'));
}

// However many default bindings there are, a user has the 147 slots the
// original table left free.
TEST_F(KeyTableTest, TableIsFullAfterTheUsers147thBinding)
{
    KeyCode key = FUNCTION_FLAG | SHIFT_FLAG | ALT_FLAG;
    int added = 0;
    // One slot stays reserved for the end marker. Rebinding an existing code would not raise the
    // count, so ending at exactly 147 also shows that each add took a new slot.
    while (binding_count() < KEY_TABLE_SIZE - 1) {
        ASSERT_EQ(add_binding(key + added, BINDING_COMMAND, nop, nullptr), TRUE);
        ++added;
    }
    EXPECT_EQ(added, 147);
    // The loop used offsets 0 to 146, so offset 200 is an unbound key that needs a slot of its
    // own.
    EXPECT_EQ(add_binding(key + 200, BINDING_COMMAND, nop, nullptr), FALSE);
    EXPECT_STREQ(last_message(), msg(Msg::BindingTableFull));
    EXPECT_EQ(key_table()[KEY_TABLE_SIZE - 1].kind, BINDING_END);
    // Rebinding a bound key needs no slot.
    EXPECT_EQ(add_binding(key, BINDING_COMMAND, static_cast<CommandFunction>(quick_exit), nullptr), TRUE);
    ASSERT_TRUE(remove_binding(CONTROL_FLAG | 'A'));
    EXPECT_EQ(add_binding(key + 200, BINDING_COMMAND, nop, nullptr), TRUE);
}

TEST_F(KeyTableTest, BindToKeyThroughTheLoop)
{
    // Enter the command name with completion, then the key.
    queue("M-K");
    queue_text("quick-e");
    // Space completes the name, then ^X q is read as the key; the lower-case q is stored as 'Q'.
    queue("SPC ^X q");
    run();
    EXPECT_EQ(find_binding(CTLX_FLAG | 'Q')->command, static_cast<CommandFunction>(quick_exit));
    queue("M-K");
    // No key is queued after the name, since an unknown name ends the command first.
    queue_text("no-such\r");
    run();
    EXPECT_STREQ(last_message(), msg(Msg::NoSuchFunction));
}

TEST_F(KeyTableTest, BindingAbortMovesTheAbortKey)
{
    queue("M-K");
    queue_text("abort-command\r");
    queue("^C");
    run();
    EXPECT_EQ(abort_key(), CONTROL_FLAG | 'C');
    EXPECT_EQ(find_binding(CONTROL_FLAG | 'G'), nullptr);
    EXPECT_EQ(find_binding(CONTROL_FLAG | 'C')->command, abort_command);
}

TEST_F(KeyTableTest, UnbindKeyReportsAnUnboundKey)
{
    // Needs ^X q to be unbound at the start.
    type("M-^K ^X q");
    EXPECT_STREQ(last_message(), msg(Msg::KeyNotBound));
    type("M-^K ^X^C");
    EXPECT_EQ(find_binding(CTLX_FLAG | CONTROL_FLAG | 'C'), nullptr);
}

TEST_F(KeyTableTest, DescribeKeyShowsTheBinding)
{
    type("^X? ^X^F");
    EXPECT_NE(std::strstr(last_message(), "^X^F find-file"), nullptr) << last_message();
    type("^X? M-J");
    EXPECT_NE(std::strstr(last_message(), "M-J Not Bound"), nullptr) << last_message();
}

TEST_F(KeyTableTest, HookWithUnknownCommandDoesNothing)
{
    KeyBinding* hook = hook_binding(Hook::Command);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->command, nop);
    EXPECT_EQ(hook_binding(Hook::Wrap)->command, wrap_word);
    set_hook_binding(hook, BINDING_COMMAND, "no-such-command");
    // An unknown name leaves a null function in the hook, so running it must succeed without a
    // call.
    EXPECT_EQ(hook->command, nullptr);
    EXPECT_EQ(execute_binding(hook, FALSE, 1), TRUE);
}

TEST_F(KeyTableTest, MacroBindingWithZeroCountRunsNothing)
{
    KeyBinding b{'q', BINDING_MACRO, nullptr, nullptr};
    EXPECT_EQ(execute_binding(&b, TRUE, 0), TRUE);
}

} // namespace
