// Commands not built yet: each says so and fails. A real definition
// elsewhere replaces the weak one here.
#include "command/commands.h"
#include "command/unbuilt.h"

[[gnu::weak]] Status mouse_move_down(int, int) { return unbuilt_command("mouse-move-down"); }
[[gnu::weak]] Status mouse_move_up(int, int) { return unbuilt_command("mouse-move-up"); }
[[gnu::weak]] Status mouse_region_down(int, int) { return unbuilt_command("mouse-region-down"); }
[[gnu::weak]] Status mouse_region_up(int, int) { return unbuilt_command("mouse-region-up"); }
[[gnu::weak]] Status mouse_resize_screen(int, int) { return unbuilt_command("mouse-resize-screen"); }
