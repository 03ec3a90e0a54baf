#include "command/startup_hint.h"

#include "command/commands.h"
#include "command/key_names.h"
#include "command/key_table.h"
#include "command/command_state.h"
#include "screen/display.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"

bool help_hint() { return g_command.help_hint; }
void set_help_hint(bool on) { g_command.help_hint = on; }

void show_startup_hint()
{
    if (!help_hint())
        return;
    // The first update clears the whole screen, message line and all (the
    // start-up file's own read message with it): what is left after it is
    // what the user would see.
    (void)update_display(true);
    if (message_present())
        return;
    // The key as the table has it now: a start-up file may have moved help.
    for (const KeyBinding* b = key_table(); b->kind != BINDING_END; ++b) {
        if (b->kind == BINDING_COMMAND && b->command == help) {
            char name[32] = {};
            key_name(b->code, name);
            message_write(msg(Msg::StartupHint), name);
            return;
        }
    }
}
