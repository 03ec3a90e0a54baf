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
// A byte order mark goes first when asked.
Status write_line_list(const char* file_name, const Line* header, bool lf_line_ends,
                       bool byte_order_mark = false);
// Clears or prepares the cipher for a read or write of the current buffer;
// asks for a key when a CRYPT buffer has none.
Status prepare_cipher();

// Commands.
Status change_file_name(int flag, int count);
Status find_file(int flag, int count);
Status insert_file(int flag, int count);
Status read_file(int flag, int count);
Status save_file(int flag, int count);
Status set_encryption_key(int flag, int count);
Status view_file(int flag, int count);
Status write_file(int flag, int count);
Status convert_encoding(int flag, int count);
Status reread_with_encoding(int flag, int count);
