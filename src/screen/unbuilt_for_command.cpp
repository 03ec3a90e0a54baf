// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "screen/display.h"

[[gnu::weak]] int global_foreground() { return 7; }
[[gnu::weak]] int global_background() { return 0; }
#include "screen/message_line.h"

[[gnu::weak]] int message_column() { return 0; }
[[gnu::weak]] void set_message_column(int) {}
[[gnu::weak]] bool discmd() { return true; }
