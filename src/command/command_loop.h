#pragma once
#include "command/key_code.h"
#include "status.h"

int editor_main(int argc, char** argv);
void editor_init(const char* first_buffer_name);
int command_loop();
// Program start up to, not including, the command loop (argc 0: no command
// line); for the tests and the fake host.
Status editor_open(int argc, char** argv);
// One pass of the command loop.
void command_loop_pass();
Status execute_key(KeyCode key, int flag, int count);
Status request_stop(int status);
// Bell and the read-only message; FALSE.
Status report_read_only();
// Bell and the restricted-mode message; FALSE.
Status report_restricted();
// Copies at most n characters and always terminates; dest holds n + 1.
char* copy_bounded(char* destination, const char* source, int n);
