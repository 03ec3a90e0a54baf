#pragma once
#include <string>
#include <vector>

// The arguments that end the program before the screen opens: "--help"
// and "--version" print to standard output and give exit status 0; an
// unknown "--" option is reported on standard error with status 2.
// Returns -1 when the editor is to start.
int early_command_line(int argc, char** argv);

// Processes the options, start-up files and file names after the program
// name, then goes to a line or searches as they asked. Failures are
// messages. Arguments that begin with "--" are skipped ("--font=..." is the
// terminal's, the others end the program earlier); after a lone "--" every
// argument is a file name.
void process_command_line(int argc, char** argv);

// The arguments as the editor works on them: a private copy of argv, in
// which process_command_line may blank what it has read.
struct ArgumentCopy {
    std::vector<std::string> texts;
    std::vector<char*> pointers;   // into texts, ended by a null
};
// Copies the arguments, then blanks the key of every -k option in argv
// itself, so that a process listing never shows it; the editor works on
// the copy from then on.
void copy_arguments_hiding_keys(int argc, char** argv, ArgumentCopy& copy);
