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

// Files that a command reads as its standard input and writes as its
// standard output (appended to); none: the editor's own.
struct ChildFiles {
    const char* input = nullptr;
    const char* output = nullptr;
};
// As above, the whole command line reading and writing the files given.
Status run_shell_command(const char* command, const ChildFiles& files);

// Runs the program named by the first word with the other words as its
// arguments, found along PATH and the editor's search path. Sets $rval
// (unchanged when the program is not found); TRUE when its code is >= 0.
Status run_program(const char* command_line);

// The shell that run_shell_command starts.
std::string shell_path();

// The result of the last program run ($rval).
int last_program_result();

// The private directory (mode 0700) that holds the temporary files of the
// pipe and filter commands, made on first use under TMP (or /tmp); empty
// when it cannot be made.
const std::string& private_temp_dir();
// The names of the files the commands keep in it.
inline constexpr const char* kPrivateFileNames[] = {"command", "fltinp", "fltout"};
// Removes it with whatever it holds; also at every exit that runs the
// exit handlers (returning from main, exit()).
void remove_private_temp_dir();
// The same from a fatal signal's handler: only the files named above.
void remove_private_temp_dir_on_signal();
