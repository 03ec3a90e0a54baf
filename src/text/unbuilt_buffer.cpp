// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "text/buffer.h"

// Null for every name, so the caller has to test the result before using it.
[[gnu::weak]] Buffer* buffer_find(const char*, bool, int) { return {}; }
[[gnu::weak]] Status buffer_clear(Buffer*) { return FALSE; }
[[gnu::weak]] Status buffer_delete(Buffer*) { return FALSE; }
[[gnu::weak]] Status buffer_switch(Buffer*) { return FALSE; }
[[gnu::weak]] Buffer* next_visible_buffer() { return {}; }
[[gnu::weak]] bool any_buffer_changed() { return false; }
[[gnu::weak]] Status list_add_line(const char*) { return FALSE; }
// Writes nothing into the array, not even a terminating zero.
[[gnu::weak]] void format_number_right(char*, int, int32_t) {  }
[[gnu::weak]] Buffer* current_buffer() { return {}; }
// The pointer is dropped: current_buffer() below still returns null afterwards.
[[gnu::weak]] void set_current_buffer(Buffer*) {  }
// Null is the empty list, so a walk along the next pointers ends at once.
[[gnu::weak]] Buffer* buffer_list() { return {}; }
[[gnu::weak]] Buffer* list_buffer() { return {}; }
