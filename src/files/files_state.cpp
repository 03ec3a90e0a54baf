/*
 * Defines the one state that file reading and writing share.
 */
#include "files/files_state.h"

// Starts with fd -1, so closing first is harmless.
FilesState g_files;
