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

// Everything the editor remembers, one part per subsystem. Only code in
// src/x/ touches g_editor.x; other code calls that subsystem's functions.
struct EditorState {
    TextState text;        // buffers, windows, kill buffer
    ScreenState screen;    // virtual screen, message line, terminal
    CommandState command;  // command loop, key table, hooks, keyboard macro
    EditState edit;        // case tables, goal column, fence flash
    SearchState search;    // last patterns and direction
    FilesState files;      // file layer
    MacroState macro;      // variables, procedures, debugger
    SystemState system;    // child programs
    SpellState spell;      // spelling lists and their answers
    InputMethodState input_method;  // the m17n method typed through
};

extern EditorState g_editor;

// Frees what the editor holds on the heap and restores a fresh state (tests).
void editor_reset();

// Each subsystem frees its heap parts (called by editor_reset).
void text_release();
void screen_release();
void command_release();
void edit_release();
void search_release();
void files_release();
void macro_release();
void system_release();
void spell_release();
void input_method_release();
