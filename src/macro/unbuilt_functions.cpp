// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "macro/functions.h"

[[gnu::weak]] int next_random() { return {}; }
