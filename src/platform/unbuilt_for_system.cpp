// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "platform/child_terminal.h"

[[gnu::weak]] void host_suspend_for_child() {}
[[gnu::weak]] void host_resume_after_child() {}
[[gnu::weak]] bool host_pause_for_child(const char*) { return false; }
