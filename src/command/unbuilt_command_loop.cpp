// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/command_loop.h"

[[gnu::weak]] int editor_main(int, char**) { return {}; }
[[gnu::weak]] void editor_init(const char*) {  }
[[gnu::weak]] int command_loop() { return {}; }
[[gnu::weak]] Status execute_key(KeyCode, int, int) { return FALSE; }
[[gnu::weak]] Status request_stop(int) { return FALSE; }
[[gnu::weak]] Status report_read_only() { return FALSE; }
[[gnu::weak]] Status report_restricted() { return FALSE; }
[[gnu::weak]] char* copy_bounded(char*, const char*, int) { return {}; }
