// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one. Until then the ASCII letters only.
#include "edit/case_tables.h"

[[gnu::weak]] void case_tables_init() {}
[[gnu::weak]] bool is_lower(int c) { return c >= 'a' && c <= 'z'; }
[[gnu::weak]] bool is_upper(int c) { return c >= 'A' && c <= 'Z'; }
[[gnu::weak]] bool is_letter(int c) { return is_lower(c) || is_upper(c); }
[[gnu::weak]] int to_upper(int c) { return is_lower(c) ? c - 'a' + 'A' : c; }
[[gnu::weak]] int to_lower(int c) { return is_upper(c) ? c - 'A' + 'a' : c; }
