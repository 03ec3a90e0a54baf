// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/command_loop.h"

[[gnu::weak]] bool restricted_mode() { return false; }
