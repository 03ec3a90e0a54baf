// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "screen/message_line.h"

[[gnu::weak]] void message_put_string(const char*) {}
