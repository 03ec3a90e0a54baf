// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "text/unbuilt_for_macro.h"

[[gnu::weak]] std::string kill_text() { return {}; }
