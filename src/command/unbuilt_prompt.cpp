// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "command/prompt.h"

// The key readers return zero at once instead of waiting for input.
[[gnu::weak]] int get_raw_key() { return {}; }
[[gnu::weak]] KeyCode get_key() { return {}; }
[[gnu::weak]] KeyCode get_command_key() { return {}; }
[[gnu::weak]] int key_to_char(KeyCode) { return {}; }
[[gnu::weak]] KeyCode char_to_key(int) { return {}; }
// FALSE reads as a refusal, so whatever depends on a yes does not go ahead.
[[gnu::weak]] Status ask_yes_no(const char*) { return FALSE; }
// The answer array is left unwritten; callers have to check the status before using it.
[[gnu::weak]] Status ask_string(const char*, char*, int) { return FALSE; }
[[gnu::weak]] Status ask_string_until(const char*, char*, int, KeyCode) { return FALSE; }
[[gnu::weak]] Status read_string(const char*, char*, int, KeyCode) { return FALSE; }
// The pointer results are null, which callers must take as no choice made.
[[gnu::weak]] const char* read_name(const char*, const char*, int, int) { return {}; }
[[gnu::weak]] CommandFunction ask_command_name(const char*) { return {}; }
[[gnu::weak]] Buffer* ask_buffer(const char*, const char*, bool) { return {}; }
[[gnu::weak]] const char* ask_file_name(const char*) { return {}; }
[[gnu::weak]] void echo_input(const char*) {  }
[[gnu::weak]] void echo_message(const char*) {  }
