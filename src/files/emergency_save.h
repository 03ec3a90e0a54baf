#pragma once
#include <cstddef>
#include <string>

// When the editor must end without the user (hang-up, terminate, the
// terminal gone, a fatal signal), every changed buffer is written to a new
// file beside its own, NAME.save (NAME.save.1, ... when that exists),
// created exclusively with mode 0600 (NAME cut short, at a character, when
// the ending would not fit in a file name); a buffer without a file name goes to
// BUFFER.save in the working directory, or in HOME when that cannot be
// written. The buffers' own files are never opened. A CRYPT buffer with a
// key is written enciphered.
//
// Nothing here allocates memory or uses buffered output, so the same code
// serves the fatal-signal path.

// Writes the changed buffers once per editor (later calls do nothing);
// hang-up and terminate are blocked meanwhile. Returns how many buffers
// could not be saved.
int emergency_save(int signal_number);
// The fatal-signal path: the save, then the report on standard error.
void emergency_save_on_fatal_signal(int signal_number);
// What the last emergency save did, one line per buffer ("" when none ran).
const char* emergency_save_report();

// How much of a file name's last component (length bytes at name) fits in
// limit bytes, cut at the start of a UTF-8 character, so that an ending
// added to it still makes a file name however long the name is (84 Ethiopic
// letters are already 252 bytes). Allocates nothing: the fatal-signal path
// uses it.
size_t fitting_name_length(const char* name, size_t length, size_t limit);

// The newest NAME.save (or NAME.save.N) an earlier emergency save left
// beside file_name that is newer than the file (or any, when the file is
// gone); "" when there is none. For the notice on opening the file.
std::string newer_emergency_copy(const char* file_name);
