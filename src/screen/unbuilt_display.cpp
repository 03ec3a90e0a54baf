// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "screen/display.h"

[[gnu::weak]] Status screen_init() { return FALSE; }
[[gnu::weak]] void screen_close() {  }
[[gnu::weak]] Status update_display(bool) { return FALSE; }
[[gnu::weak]] void mark_mode_lines() {  }
[[gnu::weak]] void mark_all_windows() {  }
[[gnu::weak]] void move_cursor(int, int) {  }
[[gnu::weak]] void set_screen_garbage() {  }
