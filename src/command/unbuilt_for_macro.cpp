// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/unbuilt_for_macro.h"

[[gnu::weak]] void set_last_command_flags(int) {}
