#pragma once
#include "base/status.h"

struct Line;

// Reads a file into the current buffer, replacing its text (its first
// display, read-file, find-file, execute-file, filter-buffer).
Status read_into_buffer(const char* file_name);
// Finds the buffer of a file or reads it into a new one, and shows it in the
// current window (find-file, view-file, help, pipe-command).
Status find_or_read_file(const char* file_name);
// Inserts a file's lines before the line of point.
Status insert_file_at_point(const char* file_name);
// Writes the current buffer to a file (write-file, save-file, filter-buffer).
Status write_buffer_file(const char* file_name);
// Writes the lines after header to a file, through a temporary file when
// $ssave is set and the file exists; the cipher as prepared before.
Status write_line_list(const char* file_name, const Line* header, bool lf_line_ends);
// Clears or prepares the cipher for a read or write of the current buffer;
// asks for a key when a CRYPT buffer has none.
Status prepare_cipher();

// The last path component of a file name, as a buffer name (at most 31
// characters, stopping at a ";"), copied into name (32 bytes). Returns the
// position of that component in the file name.
int buffer_name_from_file(char* name, const char* file_name);
// Changes name (32 bytes) until no buffer has it: a, a0 .. a9, a90 ..; a
// name that would grow past 31 characters is instead cut and given a
// decimal counter (a...1, a...2, ...).
void make_unique_buffer_name(char* name);
