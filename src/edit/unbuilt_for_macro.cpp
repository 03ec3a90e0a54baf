// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "edit/unbuilt_for_macro.h"

[[gnu::weak]] int set_upper_of(int, int upper) { return upper; }
[[gnu::weak]] int set_lower_of(int, int lower) { return lower; }
