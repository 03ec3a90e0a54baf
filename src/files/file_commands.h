#pragma once
#include "status.h"

// Reads a file into the current buffer (its first display, find-file, help).
Status read_into_buffer(const char* file_name);
// Finds the buffer of a file or reads it into a new one, and shows it in the
// current window (find-file and help).
Status find_or_read_file(const char* file_name);
// Writes the current buffer to a file (runs $writehook); TRUE when written.
Status write_buffer_file(const char* file_name);
