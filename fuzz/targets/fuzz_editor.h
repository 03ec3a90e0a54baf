#pragma once
#include <string>

// A fresh editor on a fake PC, without a terminal, for one fuzz input.
void fuzz_editor_fresh();
// Frees what the editor holds. A line is linked to its neighbours by short
// distances, which the leak checker cannot follow as pointers, so lines
// still held when the run ends would look lost to it.
void fuzz_editor_release();

// A fresh editor for the length of one input.
struct FuzzEditor {
    FuzzEditor() { fuzz_editor_fresh(); }
    ~FuzzEditor() { fuzz_editor_release(); }
    FuzzEditor(const FuzzEditor&) = delete;
    FuzzEditor& operator=(const FuzzEditor&) = delete;
};
// Writes a scratch file whole; false when the machine could not.
bool fuzz_put_file(const std::string& path, const std::string& bytes);
// Queues abort keys, so that a macro that never ends is stopped at the
// keyboard poll between its lines.
void fuzz_editor_queue_aborts(int count);
