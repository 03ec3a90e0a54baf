// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "screen/unbuilt_for_macro.h"

[[gnu::weak]] bool flicker() { return true; }
[[gnu::weak]] void set_flicker(bool) {}
[[gnu::weak]] bool mouse_flag() { return true; }
[[gnu::weak]] void set_mouse_flag(bool) {}
[[gnu::weak]] void set_palette(const char*) {}
[[gnu::weak]] const char* screen_resolution() { return ""; }
[[gnu::weak]] bool diagonal_drag() { return false; }
[[gnu::weak]] void set_diagonal_drag(bool) {}
