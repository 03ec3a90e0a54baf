// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/options.h"

[[gnu::weak]] int early_command_line(int, char**) { return -1; }
[[gnu::weak]] void process_command_line(int, char**) {}
