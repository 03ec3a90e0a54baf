#pragma once

// Runs a program with the terminal handed to it and taken back after; the
// caller redraws the screen. argv ends with a null; the program is found
// along PATH. The result is the exit code in the low byte, with 1 in the
// high byte when the child died of SIGINT and 2 for any other signal; a
// negative errno when it could not be started.
int run_child_on_terminal(char* const argv[]);
