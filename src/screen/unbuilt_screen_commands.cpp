// Commands not built yet: each says so and fails. A real definition
// elsewhere replaces the weak one here.
#include "command/commands.h"
#include "command/unbuilt.h"

[[gnu::weak]] Status update_screen(int, int) { return unbuilt_command("update-screen"); }
