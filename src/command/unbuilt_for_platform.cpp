// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/command_loop.h"

[[gnu::weak]] Status editor_open(int, char**) { return FALSE; }
[[gnu::weak]] void command_loop_pass() {}
