// Commands not built yet: each says so and fails. A real definition
// elsewhere replaces the weak one here.
#include "command/commands.h"
#include "command/unbuilt.h"

[[gnu::weak]] Status change_file_name(int, int) { return unbuilt_command("change-file-name"); }
[[gnu::weak]] Status find_file(int, int) { return unbuilt_command("find-file"); }
[[gnu::weak]] Status insert_file(int, int) { return unbuilt_command("insert-file"); }
[[gnu::weak]] Status read_file(int, int) { return unbuilt_command("read-file"); }
[[gnu::weak]] Status save_file(int, int) { return unbuilt_command("save-file"); }
[[gnu::weak]] Status set_encryption_key(int, int) { return unbuilt_command("set-encryption-key"); }
[[gnu::weak]] Status view_file(int, int) { return unbuilt_command("view-file"); }
[[gnu::weak]] Status write_file(int, int) { return unbuilt_command("write-file"); }
