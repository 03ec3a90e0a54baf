// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "edit/unbuilt_for_macro.h"

[[gnu::weak]] int point_column(bool) { return 0; }
[[gnu::weak]] Status move_to_column(int) { return FALSE; }
[[gnu::weak]] int point_line_number() { return 1; }
[[gnu::weak]] int goal_column() { return 0; }
[[gnu::weak]] void set_goal_column(int) {}
[[gnu::weak]] int soft_tab_size() { return 0; }
[[gnu::weak]] void set_soft_tab_size(int) {}
[[gnu::weak]] const char* region_text() { return nullptr; }
