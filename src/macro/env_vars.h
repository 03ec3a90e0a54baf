#pragma once
#include "base/status.h"

// One environment variable: its name without the "$", what reading it
// gives and what assigning it does.
struct EnvVariable {
    const char* name;
    const char* (*read)();
    Status (*assign)(const char* value);
};

constexpr int ENV_VARIABLE_COUNT = 73;
// Sorted by name in byte order; the row is the variable's index.
extern const EnvVariable env_table[ENV_VARIABLE_COUNT];

// The row of a name (without "$"), or -1.
int find_environment_variable(const char* name);
// The value of $name; "ERROR" when there is no such variable.
const char* read_environment_variable(const char* name);
Status assign_environment_variable(int row, const char* value);

// $line: a copy of the current line, at most 127 characters, NUL-terminated;
// assigning replaces the line's text.
const char* current_line_text();
Status set_current_line_text(const char* s);
