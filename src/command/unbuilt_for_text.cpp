// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/command_loop.h"
#include "command/key_table.h"

[[gnu::weak]] KeyBinding* hook_binding(Hook) { return nullptr; }
[[gnu::weak]] int global_modes() { return 0; }
