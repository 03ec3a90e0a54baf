// The loop's settings as other subsystems and the macro language see them.
#include "command/command_loop.h"
#include "editor_state.h"

namespace {
CommandState& state() { return g_editor.command; }
} // namespace

bool restricted_mode() { return state().restricted_mode; }
void set_restricted_mode(bool on) { state().restricted_mode = on; }
int global_flags() { return state().global_flags; }
void set_global_flags(int flags) { state().global_flags = flags; }
int global_modes() { return state().global_modes; }
void set_global_modes(int modes) { state().global_modes = modes; }
int tab_size() { return state().tab_size; }
void set_tab_size(int size) { state().tab_size = size > 0 ? size : 1; }
int fill_column() { return state().fill_column; }
void set_fill_column_value(int column) { state().fill_column = column; }
int autosave_count() { return state().autosave_count; }
void set_autosave_count(int count) { state().autosave_count = static_cast<int16_t>(count); }
int autosave_interval() { return state().autosave_interval; }
void set_autosave_interval(int interval)
{
    state().autosave_interval = static_cast<int16_t>(interval);
}
int this_command_flags() { return state().this_command_flags; }
void set_this_command_flags(int flags) { state().this_command_flags = flags; }
int last_command_flags() { return state().last_command_flags; }
bool ethiopic_input() { return state().ethiopic_input != 0; }
void set_last_command_flags(int flags) { state().last_command_flags = flags; }

// The loop keeps nothing on the heap: the fresh state is enough.
void command_release() {}
