// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "screen/display.h"

[[gnu::weak]] void forget_physical_cursor() {}
