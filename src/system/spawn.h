#pragma once
#include <string>
#include <vector>

#include "base/status.h"

// Splits a command line into words the way a C runtime builds argv: blanks
// and tabs separate words, double quotes group, a backslash before a quote
// makes it literal.
std::vector<std::string> split_command_words(const char* command_line);

// Quotes a text for a POSIX shell so that it stays one word whatever it holds.
std::string shell_quote(const std::string& text);

// Runs a command through the user's shell (COMSPEC, else SHELL, else
// /bin/sh) with "-c"; an empty command starts the shell interactively.
// Sets $rval; TRUE when the shell ran.
Status run_shell_command(const char* command);

// Runs the program named by the first word with the other words as its
// arguments, found along PATH and the editor's search path. Sets $rval
// (unchanged when the program is not found); TRUE when its code is >= 0.
Status run_program(const char* command_line);

// The result of the last program run ($rval).
int last_program_result();

// The private directory (mode 0700) that holds the temporary files of the
// pipe and filter commands, made on first use under TMP (or /tmp); empty
// when it cannot be made.
const std::string& private_temp_dir();
