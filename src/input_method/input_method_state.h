#pragma once
#include <array>
#include <string>

// The input-method subsystem's part of the editor: the m17n method chosen
// for Ethiopic input, if any, and what it is composing.
struct InputMethodState {
    std::array<char, 64> name{};   // "am-sera"; empty: the editor's own scheme
    void* method = nullptr;        // the open method (MInputMethod)
    void* context = nullptr;       // its input context (MInputContext)
    std::u32string preedit;        // being composed, not yet in the text
    int preedit_cursor = 0;        // characters of preedit before the cursor
    std::u32string candidates;     // the candidates shown, the chosen one bracketed
};

// The input-method layer's state; only code in src/input_method touches it.
extern InputMethodState g_input_method;
