// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "macro/command_line.h"

[[gnu::weak]] Status execute_buffer_lines(Buffer*) { return FALSE; }
[[gnu::weak]] void init_user_variables() {}
