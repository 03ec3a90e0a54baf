// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "macro/command_line.h"

[[gnu::weak]] VariableRef find_variable(char*, int) { return {-1, 0}; }
[[gnu::weak]] Status assign_variable(VariableRef, const char*) { return FALSE; }
