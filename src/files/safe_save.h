#pragma once
#include <string>

// How a buffer is written to a file: straight into it, or first into a new
// temporary file in the same directory that then replaces it.
struct SavePlan {
    std::string path;        // the file finally written (a symbolic link resolved)
    std::string temporary;   // the temporary file; empty when writing straight
    bool safe = false;       // through a temporary file
    bool in_place = false;   // hard links, or an owner, group or extended attribute
                             // a new file cannot have: copied into the file afterwards
    int mode = 0;            // permission bits of the old file
    int owner = -1;
    int group = -1;
};

// Decides how file_name is written. FILE_ERROR (with a message) when the
// existing file may not be written.
int save_plan(const char* file_name, bool safe_save, SavePlan& plan);
// Opens the file to write (a temporary one, created exclusively, when
// safe) and attaches it to the file layer. FILE_ERROR with a message.
int save_open(SavePlan& plan);
// After every line was written, synced and closed: puts the temporary file
// in place. FILE_ERROR (with a message, the temporary file removed, the old
// file whole) when that failed. A file rewritten in place (hard links, an
// owner kept) first gets a synced copy of its old text beside it, put back
// when the rewrite fails; no room for the copy refuses the save.
int save_commit(const SavePlan& plan);
// After a failed write: removes the temporary file, the old one untouched.
void save_abandon(const SavePlan& plan);
