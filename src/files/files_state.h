#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The block buffer between the file and lines. Left uninitialised: reads
// and writes fill it, and the pages a small file never reaches cost nothing.
struct IoBlock {
    std::unique_ptr<unsigned char[]> bytes;
    size_t length = 0;
    unsigned char* data() { return bytes.get(); }
    size_t size() const { return length; }
    unsigned char& operator[](size_t i) { return bytes[i]; }
    void allocate(size_t n)
    {
        bytes.reset(new unsigned char[n]);
        length = n;
    }
};

// The files subsystem's part of the editor. Fields carry default
// initialisers with their start-up values, so a fresh state is a fresh editor.
struct FilesState {
    // The one open file.
    int fd = -1;                          // none when no file is open
    bool writing = false;                 // opened for writing
    std::string name;                     // its name, for messages
    IoBlock io;                           // block buffer between the file and lines
    size_t io_position = 0;               // next byte of io to take (reading)
    size_t io_length = 0;                 // bytes held in io
    size_t io_ctrl_z = 0;                 // where io's first Ctrl-Z is, io_length for none
    bool at_end = false;                  // the file (or a Ctrl-Z) has been reached
    bool failed = false;                  // an error was reported on this file
    int error_number = 0;                 // errno of that error

    // The line last read.
    unsigned char* line_area = nullptr;   // a line that crossed a block boundary
    const unsigned char* line_text = nullptr;  // NUL-terminated text, in io or line_area
    int32_t line_capacity = 0;
    int32_t line_length = 0;              // bytes of text, NUL bytes included
    bool end_pending = false;             // the last line had no line end

    // What reading found out about the file.
    int line_end_style = 0;               // LINE_END_* of the first line end seen
    bool text_after_ctrl_z = false;       // bytes followed an end-of-file Ctrl-Z

    // Writing.
    bool write_lf_only = false;           // line ends are LF alone, not CR LF

    // The file cipher.
    bool crypt_active = false;            // lines pass through the cipher
    int32_t cipher_key = 0;               // the running key
    int16_t cipher_salt = 0;              // counter mixed into the key
    bool old_cipher = false;              // $oldcrypt: the older variant

    bool safe_save = true;                // $ssave
    bool emergency_saved = false;         // the changed buffers went to .save files
};

// The files layer's state; only code in src/files touches it.
extern FilesState g_files;
// Frees what it holds on the heap (before a fresh state, in the tests).
void files_release();
