/*
 * Gathers the command declarations, so that one include is enough for a table that binds keys to
 * functions, as the default key table does. The commands declared here share one signature because
 * their addresses are stored as CommandFunction; a command with other parameters would not fit a
 * KeyBinding.
 */
#pragma once
// Every command of the command table: each layer declares its own, the
// command layer its loop, key and keyboard-macro commands.
#include "base/status.h"
#include "edit/buffer_commands.h"
#include "edit/edit_commands.h"
#include "edit/mouse_commands.h"
#include "edit/spell_commands.h"
#include "files/file_commands.h"
#include "macro/macro_commands.h"
#include "screen/display.h"
#include "screen/screen_commands.h"
#include "screen/window_commands.h"
#include "search/search_commands.h"
#include "system/shell_commands.h"
#include "text/line.h"

Status abort_command(int flag, int count);
Status apropos(int flag, int count);
Status begin_macro(int flag, int count);
Status bind_to_key(int flag, int count);
Status ctlx_prefix(int flag, int count);
Status describe_bindings(int flag, int count);
Status describe_key(int flag, int count);
Status end_macro(int flag, int count);
Status execute_macro(int flag, int count);
Status exit_ovrel(int flag, int count);
Status help(int flag, int count);
Status macro_to_key(int flag, int count);
Status meta_prefix(int flag, int count);
// Fills five of the six hooks at start-up, so those hooks hold a command even when the user has
// set none.
Status nop(int flag, int count);
Status quick_exit(int flag, int count);
Status set_input_method(int flag, int count);
Status unbind_key(int flag, int count);
Status universal_argument(int flag, int count);
