// Commands not built yet: each says so and fails. A real definition
// elsewhere replaces the weak one here.
#include "command/commands.h"
#include "command/unbuilt.h"

[[gnu::weak]] Status hunt_backward(int, int) { return unbuilt_command("hunt-backward"); }
[[gnu::weak]] Status hunt_forward(int, int) { return unbuilt_command("hunt-forward"); }
[[gnu::weak]] Status incremental_search(int, int) { return unbuilt_command("incremental-search"); }
[[gnu::weak]] Status query_replace_string(int, int) { return unbuilt_command("query-replace-string"); }
[[gnu::weak]] Status replace_string(int, int) { return unbuilt_command("replace-string"); }
[[gnu::weak]] Status reverse_incremental_search(int, int) { return unbuilt_command("reverse-incremental-search"); }
[[gnu::weak]] Status search_forward(int, int) { return unbuilt_command("search-forward"); }
[[gnu::weak]] Status search_reverse(int, int) { return unbuilt_command("search-reverse"); }
