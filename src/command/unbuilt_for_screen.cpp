// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/command_loop.h"

[[gnu::weak]] int tab_size() { return 8; }
[[gnu::weak]] bool keyboard_macro_playing() { return false; }
