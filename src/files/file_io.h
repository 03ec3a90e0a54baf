#pragma once
#include <cstddef>
#include <cstdint>

// Results of the file layer.
constexpr int FILE_OK = 0;
constexpr int FILE_NOT_FOUND = 1;      // could not be opened for reading
constexpr int FILE_END = 2;            // no more lines
constexpr int FILE_ERROR = 3;          // the system reported an error (message written)
constexpr int FILE_NO_MEMORY = 4;      // no memory for a line
constexpr int FILE_RENAME_FAILED = 6;  // the finished text could not replace the old file

// Bytes moved between the file and memory by one system call.
constexpr int32_t FILE_BLOCK_BYTES = 256 * 1024;

// The first line end of a file read: none yet, LF alone, or CR LF.
constexpr int LINE_END_NONE = 0;
constexpr int LINE_END_LF = 1;
constexpr int LINE_END_CRLF = 2;

// Opens a file for reading. FILE_NOT_FOUND when it does not exist (no
// message); FILE_ERROR with a message when it exists but cannot be read
// (no permission, a directory).
int file_open_read(const char* name);
// Creates or truncates a file for writing; FILE_ERROR with a message.
int file_open_write(const char* name);
// Takes an already open descriptor for writing (the safe save's own files).
void file_attach_write(int fd, const char* name);
// Flushes what is written and forces it onto the disk; FILE_ERROR with a
// message when that fails.
int file_sync();
// Flushes, releases the line area and closes; FILE_ERROR with a message.
int file_close();
// Reads the next line into the line area.
int file_read_line();
// Bytes of the file open for reading not read yet (0 when unknown: a pipe,
// a device).
int64_t file_bytes_left();
// The line last read: its text (NUL-terminated) and length (NUL bytes in
// the text are kept and counted).
const unsigned char* file_line_text();
int32_t file_line_length();
// The line last read as a line of its own (not linked), when it crossed a
// block boundary and so was gathered: its text is not copied again. None
// when it lies in the block; the caller owns it (line_release).
struct Line;
Line* file_take_line();
// Writes one line and its line end.
int file_write_line(const unsigned char* text, int32_t length);
// Writes bytes that go in front of the first line (a byte order mark),
// through the cipher as the text is.
int file_write_bytes(const unsigned char* text, int32_t length);
// Whether the file can be opened for reading.
bool file_exists(const char* name);

// What the last read found: the style of its first line end, and whether
// bytes followed a Ctrl-Z that ended the text.
int file_line_end_style();
bool file_text_after_ctrl_z();
// Line ends written from now on: LF alone (true) or CR LF.
void file_set_lf_line_ends(bool lf_only);

// Switches the cipher lines pass through.
void set_crypt_active(bool on);

// $ssave: write through a temporary file.
bool safe_save_enabled();
void set_safe_save(bool on);

// Reports a system error of a file operation on the message line, by the
// error number, naming the file.
void report_file_error(int error_number, const char* name, bool writing);

// Writes the whole of n bytes to a descriptor, across short writes and
// interruptions; only write(2) is called, so a signal handler may use it.
bool write_all_bytes(int fd, const unsigned char* p, size_t n);
