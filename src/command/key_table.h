#pragma once
#include "command/key_code.h"
#include "status.h"

struct Buffer;

constexpr int BINDING_END = 0;       // end marker of key_table
constexpr int BINDING_COMMAND = 1;
constexpr int BINDING_MACRO = 2;
constexpr int KEY_TABLE_SIZE = 300;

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

KeyBinding* find_binding(KeyCode code);
const char* binding_name(const KeyBinding* binding);
CommandFunction find_command(const char* name);
bool remove_binding(KeyCode code);
KeyCode read_complete_key(bool raw);
Status execute_binding(const KeyBinding* binding, int flag, int count);
void set_hook_binding(KeyBinding* binding, int kind, const char* name);
// The path of a file found along the search path, or none.
const char* find_file_on_path(const char* name, bool use_home);
Status run_startup_file(const char* name);
