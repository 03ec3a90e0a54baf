#pragma once
#include "base/key_code.h"
#include "base/status.h"
#include "command/settings.h"

// The program: start-up, the command loop, the close; the process exit status.
int editor_main(int argc, char** argv);
// Start-up up to the command loop (screen, first buffer and window, user
// variables, case tables, command line); argc 0 skips the command line.
// FALSE when start-up failed and the editor is to stop.
Status editor_open(int argc, char** argv);
// Creates the first buffer, the buffer-list buffer and the first window.
void editor_init(const char* first_buffer_name);
// Runs passes until a stop is requested; returns the exit status.
int command_loop();
// One pass: the command hook, the update, one key with its argument, run.
void command_loop_pass();
// Runs a key typed at the keyboard: its binding, or inserts it as a character.
Status execute_key(KeyCode key, int flag, int count);
