#pragma once

// Whether a keyboard macro is being played back.
bool keyboard_macro_playing();
// Whether a keyboard macro is being recorded.
bool keyboard_macro_recording();
// Stops recording or playback (abort-command).
void keyboard_macro_stop();

#include <string_view>
// Where the next raw key read would be recorded.
int keyboard_macro_position();
// While recording: the raw keys recorded from mark on give way to text (what
// an input method committed for them), followed by those keys again when
// keep_keys. A macro holds what was typed into the text, not the keys that
// composed it.
void keyboard_macro_record_text(int mark, std::u32string_view text, bool keep_keys);
