#pragma once
#include "command/command_state.h"
#include "edit/edit_state.h"
#include "files/files_state.h"
#include "input_method/input_method_state.h"
#include "macro/macro_state.h"
#include "screen/screen_state.h"
#include "search/search_state.h"
#include "spell/spell_state.h"
#include "system/system_state.h"
#include "text/text_state.h"

// Every layer's state side by side, for start-up and the tests. Each layer
// keeps its own (g_text in text/text_state.h, and so on) and no layer
// includes this header: only editor_state.cpp, main.cpp and the tests.
struct EditorState {
    TextState& text = g_text;           // buffers, windows, kill buffer
    ScreenState& screen = g_screen;     // virtual screen, message line, terminal
    CommandState& command = g_command;  // command loop, key table, hooks, keyboard macro
    EditState& edit = g_edit;           // case tables, goal column, fence flash
    SearchState& search = g_search;     // last patterns and direction
    FilesState& files = g_files;        // file layer
    MacroState& macro = g_macro;        // variables, procedures, debugger
    SystemState& system = g_system;     // child programs
    InputMethodState& input_method = g_input_method;  // the m17n method typed through
    SpellState& spell = g_spell;        // spelling lists and their answers
};

extern EditorState g_editor;

// Frees what the editor holds on the heap and restores a fresh state (tests).
void editor_reset();
