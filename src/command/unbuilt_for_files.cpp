// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/command_loop.h"
#include "command/prompt.h"

[[gnu::weak]] KeyBinding* hook_binding(Hook) { return nullptr; }
[[gnu::weak]] bool restricted_mode() { return false; }
[[gnu::weak]] void set_restricted_mode(bool) {}
[[gnu::weak]] int global_flags() { return 1; }
[[gnu::weak]] int global_modes() { return 0; }
[[gnu::weak]] bool display_input() { return true; }
[[gnu::weak]] void set_display_input(bool) {}
