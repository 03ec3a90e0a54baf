/*
 * Stores the given flags in the shared editor state, replacing the earlier ones.
 */
#include "command/command_loop.h"

#include "editor_state.h"

void set_last_command_flags(int flags)
{
    g_editor.command.last_command_flags = flags;
}
