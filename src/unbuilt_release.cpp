// Stand-ins until each subsystem frees its own state; a real definition
// elsewhere replaces each weak one.
#include "editor_state.h"

[[gnu::weak]] void text_release() {}
[[gnu::weak]] void screen_release() {}
[[gnu::weak]] void command_release() {}
[[gnu::weak]] void edit_release() {}
[[gnu::weak]] void search_release() {}
[[gnu::weak]] void files_release() {}
[[gnu::weak]] void system_release() {}
