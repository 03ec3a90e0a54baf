#pragma once
#include "macro/command_line.h"
#include "base/status.h"

// The value of %name ("ERROR" when it does not exist or has no value).
const char* read_user_variable(const char* name);
// Frees the user variables' values (editor_reset).
void release_user_variables();
