// Commands not built yet: each says so and fails. A real definition
// elsewhere replaces the weak one here.
#include "command/commands.h"
#include "command/unbuilt.h"

// Flag and count are ignored, so no argument changes the outcome. The linker prefers an ordinary
// definition over a weak one without reporting a duplicate, but only for the same signature: a
// different parameter list would make a separate overload and leave this one in use.
[[gnu::weak]] Status abort_command(int, int) { return unbuilt_command("abort-command"); }
[[gnu::weak]] Status apropos(int, int) { return unbuilt_command("apropos"); }
[[gnu::weak]] Status begin_macro(int, int) { return unbuilt_command("begin-macro"); }
[[gnu::weak]] Status bind_to_key(int, int) { return unbuilt_command("bind-to-key"); }
[[gnu::weak]] Status ctlx_prefix(int, int) { return unbuilt_command("ctlx-prefix"); }
[[gnu::weak]] Status describe_bindings(int, int) { return unbuilt_command("describe-bindings"); }
[[gnu::weak]] Status describe_key(int, int) { return unbuilt_command("describe-key"); }
[[gnu::weak]] Status end_macro(int, int) { return unbuilt_command("end-macro"); }
[[gnu::weak]] Status execute_macro(int, int) { return unbuilt_command("execute-macro"); }
[[gnu::weak]] Status exit_ovrel(int, int) { return unbuilt_command("exit-ovrel"); }
[[gnu::weak]] Status help(int, int) { return unbuilt_command("help"); }
[[gnu::weak]] Status macro_to_key(int, int) { return unbuilt_command("macro-to-key"); }
[[gnu::weak]] Status meta_prefix(int, int) { return unbuilt_command("meta-prefix"); }
// Even this one reports and fails, so a caller that goes on only after TRUE stops here.
[[gnu::weak]] Status nop(int, int) { return unbuilt_command("nop"); }
[[gnu::weak]] Status quick_exit(int, int) { return unbuilt_command("quick-exit"); }
[[gnu::weak]] Status unbind_key(int, int) { return unbuilt_command("unbind-key"); }
// A numeric argument cannot be gathered through this command; it fails before reading any key.
[[gnu::weak]] Status universal_argument(int, int) { return unbuilt_command("universal-argument"); }
