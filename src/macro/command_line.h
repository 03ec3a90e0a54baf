#pragma once
#include "base/key_code.h"
#include "base/status.h"

struct Buffer;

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
// Runs the command lines of a buffer (a macro buffer bound to a key, a procedure).
Status execute_buffer_lines(Buffer* buffer);
// Clears the user variables (start-up).
void init_user_variables();

// Splits one token off source into area (size bytes with the NUL): blanks
// and tabs separate, double quotes group (the opening one is kept), "~"
// escapes. Returns the rest of source.
const char* next_token(const char* source, char* area, int size);
// The answer to a prompt: the next token of the executing line, evaluated,
// or else typed by the user.
Status read_argument(const char* prompt, char* area, int size, KeyCode end_key);
// The next token of the executing line, evaluated, into a 128-byte area.
Status next_argument(char* area);
// The rest of the executing line (none when nothing executes).
const char* execution_text();
void set_execution_text(const char* text);

struct Buffer;
// Runs the command lines of a buffer (a macro buffer bound to a key, a procedure).
Status execute_buffer_lines(Buffer* buffer);
// Whether the buffer's lines are being run (so they must not be freed).
bool buffer_running(const Buffer* buffer);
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
