// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "files/file_commands.h"

[[gnu::weak]] Status read_into_buffer(const char*) { return FALSE; }
[[gnu::weak]] Status find_or_read_file(const char*) { return FALSE; }
