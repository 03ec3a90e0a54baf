// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "files/file_commands.h"

[[gnu::weak]] Status write_buffer_file(const char*) { return FALSE; }
