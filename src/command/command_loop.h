#pragma once
#include "command/key_code.h"
#include "status.h"

int editor_main(int argc, char** argv);
void editor_init(const char* first_buffer_name);
int command_loop();
Status execute_key(KeyCode key, int flag, int count);
Status request_stop(int status);
// Bell and the read-only message; FALSE.
Status report_read_only();
// Bell and the restricted-mode message; FALSE.
Status report_restricted();
// Copies at most n characters and always terminates; dest holds n + 1.
char* copy_bounded(char* destination, const char* source, int n);
// Whether the editor runs in restricted mode (option -r).
bool restricted_mode();
