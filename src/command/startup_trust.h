#pragma once
#include "base/status.h"

// The start-up files looked for by name (the default one, error.cmd) may
// come from HOME, the editor's data directory, or anywhere along the search:
// the current directory or a PATH directory, where a downloaded project can
// put one. Only the first two run unasked; any other runs after the user
// says yes to a question naming it, and never in restricted mode.

// Runs the start-up file name ("" for the default one) found on the search
// path. TRUE when it ran well or none was found.
Status run_searched_startup_file(const char* name);
// The same for the path the search found (none: nothing found).
Status run_found_startup_file(const char* found);
// Whether a found start-up file is in HOME or the data directory.
bool startup_file_in_trusted_place(const char* path);
