/*
 * Reads and writes single fields of g_text, the state shared by the text layer. Setters tell
 * nobody of a change, so a new value takes effect when its getter is next called.
 */
#include "text/settings.h"

#include "text/text_state.h"

namespace {
TextState& state() { return g_text; }
} // namespace

int tab_size() { return state().tab_size; }
// A size of 0 or -4 is stored as 1, so no width below 1 gets in here.
void set_tab_size(int size) { state().tab_size = size > 0 ? size : 1; }
int global_modes() { return state().global_modes; }
void set_global_modes(int modes) { state().global_modes = modes; }
bool restricted_mode() { return state().restricted_mode; }
void set_restricted_mode(bool on) { state().restricted_mode = on; }
int this_command_flags() { return state().this_command_flags; }
void set_this_command_flags(int flags) { state().this_command_flags = flags; }
int last_command_flags() { return state().last_command_flags; }
void set_last_command_flags(int flags) { state().last_command_flags = flags; }

bool encoding_detected() { return state().detect_encoding; }
Encoding default_encoding() { return state().default_encoding; }
void set_file_encoding(bool detect, Encoding fallback)
{
    // fallback is stored even when detect is true.
    state().detect_encoding = detect;
    state().default_encoding = fallback;
}

KeyCode search_terminator() { return state().search_terminator; }
void set_search_terminator(KeyCode key) { state().search_terminator = key; }
