#pragma once
#include "base/status.h"
#include "text/hooks.h"
#include "text/settings.h"

struct KeyBinding;

// What the command loop keeps that the macro language reads and sets: the
// stop request, the hook bindings, the loop's settings.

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
