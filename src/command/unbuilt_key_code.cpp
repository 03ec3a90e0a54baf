// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/key_code.h"

[[gnu::weak]] void key_name(KeyCode, char*) {  }
[[gnu::weak]] KeyCode parse_key_name(const char*) { return {}; }
