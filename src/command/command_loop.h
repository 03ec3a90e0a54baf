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
// $hardtab: display columns of a tab stop.
int tab_size();
// Whether a keyboard macro is being played back.
bool keyboard_macro_playing();

struct KeyBinding;
// The six hook bindings outside the key table.
enum class Hook : int { Buffer, Command, ExitBuffer, Read, Wrap, Write };
KeyBinding* hook_binding(Hook which);
// Option -r: commands that read files or run programs refuse.
bool restricted_mode();
void set_restricted_mode(bool on);
// $gflags and $gmode.
int global_flags();
int global_modes();
void set_global_modes(int modes);
// $fillcol.
int fill_column();
void set_fill_column_value(int column);
// Bits the running command leaves for the next, and those the previous one left.
int this_command_flags();
void set_this_command_flags(int flags);
int last_command_flags();
void set_last_command_flags(int flags);
// Sounds the terminal's bell.
void ring_bell();
// Runs a hook with flag FALSE and count 1.
Status execute_hook(Hook which);
