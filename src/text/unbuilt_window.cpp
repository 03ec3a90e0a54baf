// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "text/window.h"

[[gnu::weak]] Window* current_window() { return {}; }
[[gnu::weak]] void set_current_window(Window*) {  }
[[gnu::weak]] Window* window_list() { return {}; }
[[gnu::weak]] void set_window_list(Window*) {  }
[[gnu::weak]] Window* window_pop_up() { return {}; }
[[gnu::weak]] int point_row_in_window() { return {}; }
