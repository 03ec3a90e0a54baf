#pragma once
#include "status.h"

// Whether a command line or macro is executing (prompts then take their
// answers from it).
bool macro_executing();
// The next argument of the executing line, evaluated, into buffer; FALSE
// when there is none.
Status macro_next_argument(char* buffer, int size);
// The next token of the executing line taken literally, or none.
const char* macro_next_token_literal();
// Runs a file of command lines.
Status execute_command_file(const char* path);
// Runs one command line.
Status execute_command_text(const char* text);

struct Buffer;
// Runs the command lines of a buffer (a macro buffer bound to a key, a procedure).
Status execute_buffer_lines(Buffer* buffer);
// Clears the user variables (start-up).
void init_user_variables();
// A variable found by name: kind 3 user, 4 environment, -1 none.
struct VariableRef {
    int kind;
    int index;
};
// Finds (or creates, for a user variable) the variable named in an area of
// size bytes, which may be rewritten.
VariableRef find_variable(char* name, int size);
Status assign_variable(VariableRef reference, const char* value);
