// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "screen/unbuilt_for_macro.h"

[[gnu::weak]] bool diagonal_drag() { return false; }
[[gnu::weak]] void set_diagonal_drag(bool) {}
