// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "edit/c_mode.h"

[[gnu::weak]] Status c_mode_newline() { return FALSE; }
[[gnu::weak]] Status insert_closing_fence(int, int) { return FALSE; }
[[gnu::weak]] Status insert_hash_mark(int, int) { return FALSE; }
[[gnu::weak]] Status flash_matching_fence(int) { return FALSE; }
