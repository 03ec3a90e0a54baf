// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "screen/terminal.h"

[[gnu::weak]] Terminal& terminal() { static Terminal s{}; return s; }
[[gnu::weak]] void write_row(int, const unsigned char*, int, int) {  }
[[gnu::weak]] bool key_ready() { return false; }
