#pragma once
#include "base/key_code.h"
#include "base/status.h"
#include "text/hooks.h"
#include "text/settings.h"

struct KeyBinding;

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
// The loop ends at its next pass with status as exit status; TRUE.
Status request_stop(int status);
// Whether a stop was requested (running macros stop too).
bool stop_requested();

// The six hook bindings outside the key table.
KeyBinding* hook_binding(Hook which);
// Runs a hook with flag FALSE and count 1.
Status execute_hook(Hook which);

// Settings of the loop that other subsystems and the macro language read and set.
int global_flags();                  // $gflags
void set_global_flags(int flags);
int autosave_count();                // $acount
void set_autosave_count(int count);
int autosave_interval();             // $asave
void set_autosave_interval(int interval);
bool ethiopic_input();               // transliteration on
// Whether a keyboard macro is being played back.
bool keyboard_macro_playing();
// How often the user aborted (^G to a prompt, abort-command from a key): a
// running macro stops when the user aborted anything, a prompt of its own
// included.
unsigned abort_count();
// A prompt answered with the abort key: counted, the bell, "Aborted", ABORT.
Status abort_typed_answer();
