#pragma once

// Whether a keyboard macro is being played back.
bool keyboard_macro_playing();
// Whether a keyboard macro is being recorded.
bool keyboard_macro_recording();
// Stops recording or playback (abort-command).
void keyboard_macro_stop();
