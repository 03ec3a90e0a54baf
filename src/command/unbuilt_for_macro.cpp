// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/unbuilt_for_macro.h"

[[gnu::weak]] bool stop_requested() { return false; }
[[gnu::weak]] int autosave_count() { return 256; }
[[gnu::weak]] void set_autosave_count(int) {}
[[gnu::weak]] int autosave_interval() { return 256; }
[[gnu::weak]] void set_autosave_interval(int) {}
[[gnu::weak]] int fill_column() { return 72; }
[[gnu::weak]] void set_fill_column_value(int) {}
[[gnu::weak]] void set_tab_size(int) {}
[[gnu::weak]] void set_global_flags(int) {}
[[gnu::weak]] void set_global_modes(int) {}
[[gnu::weak]] int this_command_flags() { return 0; }
[[gnu::weak]] void set_this_command_flags(int) {}
[[gnu::weak]] int last_command_flags() { return 0; }
[[gnu::weak]] void set_last_command_flags(int) {}
[[gnu::weak]] KeyCode abort_key() { return CONTROL_FLAG | 'G'; }
[[gnu::weak]] int last_key() { return 0; }
[[gnu::weak]] void set_last_key(int) {}
[[gnu::weak]] int mouse_column() { return 0; }
[[gnu::weak]] int mouse_row() { return 0; }
[[gnu::weak]] void set_mouse_position(int, int) {}
