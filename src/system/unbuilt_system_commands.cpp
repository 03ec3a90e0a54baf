// Commands not built yet: each says so and fails. A real definition
// elsewhere replaces the weak one here.
#include "command/commands.h"
#include "command/unbuilt.h"

[[gnu::weak]] Status execute_program(int, int) { return unbuilt_command("execute-program"); }
[[gnu::weak]] Status filter_buffer(int, int) { return unbuilt_command("filter-buffer"); }
[[gnu::weak]] Status i_shell(int, int) { return unbuilt_command("i-shell"); }
[[gnu::weak]] Status pipe_command(int, int) { return unbuilt_command("pipe-command"); }
[[gnu::weak]] Status shell_command(int, int) { return unbuilt_command("shell-command"); }
