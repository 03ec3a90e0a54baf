// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "edit/case_tables.h"

[[gnu::weak]] void case_tables_init() {  }
[[gnu::weak]] bool is_lower(int) { return false; }
[[gnu::weak]] bool is_upper(int) { return false; }
[[gnu::weak]] bool is_letter(int) { return false; }
[[gnu::weak]] int to_upper(int) { return {}; }
[[gnu::weak]] int to_lower(int) { return {}; }
