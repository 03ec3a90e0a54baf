#pragma once
#include <string>

// The operating-system services' part of the editor.
struct SystemState {
    int rval = 0;                  // $rval: result of the last program run (16-bit)
    std::string private_dir;       // mkdtemp directory of the temporary files, made on first use
};

// The system layer's state; only code in src/system touches it.
extern SystemState g_system;
// Frees what it holds on the heap (before a fresh state, in the tests).
void system_release();
