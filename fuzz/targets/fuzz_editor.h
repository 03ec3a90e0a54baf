#pragma once
#include <string>

// A fresh editor on a fake PC, without a terminal, for one fuzz input.
void fuzz_editor_fresh();
// Writes a scratch file whole; false when the machine could not.
bool fuzz_put_file(const std::string& path, const std::string& bytes);
// Queues abort keys, so that a macro that never ends is stopped at the
// keyboard poll between its lines.
void fuzz_editor_queue_aborts(int count);
