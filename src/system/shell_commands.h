#pragma once
#include "base/status.h"

// The commands that run other programs.
Status execute_program(int flag, int count);
Status filter_buffer(int flag, int count);
Status i_shell(int flag, int count);
Status pipe_command(int flag, int count);
Status shell_command(int flag, int count);
