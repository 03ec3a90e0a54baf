#pragma once

// The path of a file found along the search path (HOME when use_home, the
// current directory, PATH, the data directories, /), or none. The answer
// lives until the next search.
const char* find_file_on_path(const char* name, bool use_home);
