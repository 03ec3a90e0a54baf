// The loop's settings as other subsystems and the macro language see them.
#include "command/settings.h"
#include "command/command_state.h"

namespace {
CommandState& state() { return g_command; }
} // namespace

int global_flags() { return state().global_flags; }
void set_global_flags(int flags) { state().global_flags = flags; }
int autosave_count() { return state().autosave_count; }
void set_autosave_count(int count) { state().autosave_count = static_cast<int16_t>(count); }
int autosave_interval() { return state().autosave_interval; }
void set_autosave_interval(int interval)
{
    state().autosave_interval = static_cast<int16_t>(interval);
}
bool ethiopic_input() { return state().ethiopic_input != 0; }

// The loop keeps nothing on the heap: the fresh state is enough.
void command_release() {}
