// Commands not built yet: each says so and fails. A real definition
// elsewhere replaces the weak one here.
#include "command/commands.h"
#include "command/unbuilt.h"

// Both arguments are unnamed and dropped, so the outcome does not depend on them. The Status of
// unbuilt_command is handed back as the command's own result.
[[gnu::weak]] Status change_screen_size(int, int) { return unbuilt_command("change-screen-size"); }
[[gnu::weak]] Status change_screen_width(int, int) { return unbuilt_command("change-screen-width"); }
[[gnu::weak]] Status clear_and_redraw(int, int) { return unbuilt_command("clear-and-redraw"); }
// The weak body gives way at link time only to a definition with the same name and parameter
// types. One taking other parameters would be a separate overload and leave this body in use.
[[gnu::weak]] Status delete_buffer(int, int) { return unbuilt_command("delete-buffer"); }
[[gnu::weak]] Status delete_other_windows(int, int) { return unbuilt_command("delete-other-windows"); }
[[gnu::weak]] Status delete_window(int, int) { return unbuilt_command("delete-window"); }
[[gnu::weak]] Status grow_window(int, int) { return unbuilt_command("grow-window"); }
[[gnu::weak]] Status insert_space(int, int) { return unbuilt_command("insert-space"); }
[[gnu::weak]] Status list_buffers(int, int) { return unbuilt_command("list-buffers"); }
[[gnu::weak]] Status move_window_down(int, int) { return unbuilt_command("move-window-down"); }
[[gnu::weak]] Status move_window_up(int, int) { return unbuilt_command("move-window-up"); }
[[gnu::weak]] Status name_buffer(int, int) { return unbuilt_command("name-buffer"); }
// The text passed on is written by hand, with hyphens where the function name has underscores.
// Nothing ties the two together, so a rename has to change both.
[[gnu::weak]] Status next_buffer(int, int) { return unbuilt_command("next-buffer"); }
[[gnu::weak]] Status next_window(int, int) { return unbuilt_command("next-window"); }
[[gnu::weak]] Status previous_window(int, int) { return unbuilt_command("previous-window"); }
[[gnu::weak]] Status redraw_display(int, int) { return unbuilt_command("redraw-display"); }
[[gnu::weak]] Status resize_window(int, int) { return unbuilt_command("resize-window"); }
[[gnu::weak]] Status restore_window(int, int) { return unbuilt_command("restore-window"); }
// Leaves saved_window in the text state as it was, so running this gives restore-window nothing
// new to return to.
[[gnu::weak]] Status save_window(int, int) { return unbuilt_command("save-window"); }
[[gnu::weak]] Status scroll_next_down(int, int) { return unbuilt_command("scroll-next-down"); }
[[gnu::weak]] Status scroll_next_up(int, int) { return unbuilt_command("scroll-next-up"); }
[[gnu::weak]] Status select_buffer(int, int) { return unbuilt_command("select-buffer"); }
[[gnu::weak]] Status shrink_window(int, int) { return unbuilt_command("shrink-window"); }
[[gnu::weak]] Status split_current_window(int, int) { return unbuilt_command("split-current-window"); }
[[gnu::weak]] Status unmark_buffer(int, int) { return unbuilt_command("unmark-buffer"); }
// Neither reads the kill buffer nor inserts into the current one: the call to unbuilt_command is
// all that happens.
[[gnu::weak]] Status yank(int, int) { return unbuilt_command("yank"); }
