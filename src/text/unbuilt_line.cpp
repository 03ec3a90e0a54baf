// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "text/line.h"

// Null whatever the size asked for, so the result must be tested before text is put into it.
[[gnu::weak]] Line* line_alloc(int32_t) { return {}; }
[[gnu::weak]] void line_free(Line*) {  }
[[gnu::weak]] void mark_changed(int) {  }
[[gnu::weak]] Status line_insert(int32_t, int) { return FALSE; }
// FALSE comes back without the string being read, even when it is empty.
[[gnu::weak]] Status line_insert_string(const char*) { return FALSE; }
[[gnu::weak]] Status line_overwrite(int) { return FALSE; }
[[gnu::weak]] Status line_overwrite_string(const char*) { return FALSE; }
[[gnu::weak]] Status line_newline() { return FALSE; }
[[gnu::weak]] Status line_delete(int32_t, bool) { return FALSE; }
[[gnu::weak]] Status line_join() { return FALSE; }
// A null pointer rather than an empty string: test it before reading characters.
[[gnu::weak]] const char* current_line_text() { return {}; }
[[gnu::weak]] Status set_current_line_text(const char*) { return FALSE; }
[[gnu::weak]] void kill_clear() {  }
// The value is not stored, and FALSE tells the caller so.
[[gnu::weak]] Status kill_append(int) { return FALSE; }
