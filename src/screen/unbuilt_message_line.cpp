// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "screen/message_line.h"

[[gnu::weak]] void message_write(const char*, ...) {  }
[[gnu::weak]] void message_erase() {  }
[[gnu::weak]] bool message_present() { return false; }
[[gnu::weak]] void message_put_char(int) {  }
[[gnu::weak]] const char* last_message() { return {}; }
