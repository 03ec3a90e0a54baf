// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/key_table.h"

[[gnu::weak]] KeyBinding* find_binding(KeyCode) { return {}; }
[[gnu::weak]] const char* binding_name(const KeyBinding*) { return {}; }
[[gnu::weak]] CommandFunction find_command(const char*) { return {}; }
[[gnu::weak]] bool remove_binding(KeyCode) { return false; }
[[gnu::weak]] KeyCode read_complete_key(bool) { return {}; }
[[gnu::weak]] Status execute_binding(const KeyBinding*, int, int) { return FALSE; }
[[gnu::weak]] void set_hook_binding(KeyBinding*, int, const char*) {  }
[[gnu::weak]] const char* find_file_on_path(const char*, bool) { return {}; }
[[gnu::weak]] Status run_startup_file(const char*) { return FALSE; }
