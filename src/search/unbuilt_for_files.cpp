// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "search/search_state.h"

[[gnu::weak]] void set_search_pattern(const char*) {}
