// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "macro/command_line.h"

[[gnu::weak]] bool macro_executing() { return false; }
[[gnu::weak]] Status macro_next_argument(char*, int) { return FALSE; }
[[gnu::weak]] const char* macro_next_token_literal() { return {}; }
[[gnu::weak]] Status execute_command_file(const char*) { return FALSE; }
[[gnu::weak]] Status execute_command_text(const char*) { return FALSE; }
