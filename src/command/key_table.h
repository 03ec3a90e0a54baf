#pragma once
#include "base/key_code.h"
#include "base/status.h"
#include "base/user_io.h"
#include "platform/search_path.h"

struct Buffer;

constexpr int BINDING_END = 0;       // end marker of key_table
constexpr int BINDING_COMMAND = 1;
constexpr int BINDING_MACRO = 2;
// The table has room for 299 bindings beside its end marker, of which 152
// are the original defaults; each default binding added since (undo, redo)
// brings a slot of its own, so a user keeps the 147 free slots a start-up
// file may count on.
constexpr int ORIGINAL_DEFAULT_BINDINGS = 152;
constexpr int ADDED_DEFAULT_BINDINGS = 4;
constexpr int KEY_TABLE_SIZE = 300 + ADDED_DEFAULT_BINDINGS;

// One binding of key_table, or a hook.
struct KeyBinding {
    KeyCode code;
    int kind;                    // BINDING_END, BINDING_COMMAND or BINDING_MACRO
    CommandFunction command;     // of a command binding
    Buffer* macro_buffer_of;     // of a macro binding
};

// One row of command_table: a command's name and function.
struct CommandEntry {
    const char* name;
    CommandFunction function;
};

// The 186 commands sorted by name, ended by a null entry.
extern const CommandEntry command_table[];

// The first slot of the key table (KEY_TABLE_SIZE slots, ended by BINDING_END).
KeyBinding* key_table();
// The first binding of the key, or none.
KeyBinding* find_binding(KeyCode code);
// The command name of a command binding, the buffer name of a macro
// binding; none when there is nothing to name.
const char* binding_name(const KeyBinding* binding);
// The command of that exact name (bisection of command_table), or none.
CommandFunction find_command(const char* name);
// Called as a buffer is deleted: macro bindings to it (keys and hooks) then
// name nothing and run nothing, instead of running freed text.
void forget_macro_buffer(const Buffer* buffer);
// The first name of a command function in command_table, or none.
const char* command_name(CommandFunction function);
// Removes the key's binding by moving the last binding into its slot;
// false when the key had none.
bool remove_binding(KeyCode code);
// Binds a key to a command or macro buffer, replacing its binding or adding
// one; FALSE with the table-full message when no slot is left.
Status add_binding(KeyCode code, int kind, CommandFunction command, Buffer* macro);
// A key for the binding commands: the next token of an executing command
// line, else one key from the keyboard (raw: without prefix handling).
KeyCode read_complete_key(bool raw);
Status execute_binding(const KeyBinding* binding, int flag, int count);
// Runs the binding of a hook (the user port's hooks); TRUE when none is bound.
Status run_bound_hook(Hook which);
void set_hook_binding(KeyBinding* binding, int kind, const char* name);
// Runs a start-up file ("" for divivovo.rc); TRUE when there is none.
Status run_startup_file(const char* name);

// The keys prompts compare with, kept by bind-to-key.
KeyCode abort_key();
KeyCode meta_key();
