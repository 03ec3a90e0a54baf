#pragma once
#include <cstdint>

#include "edit/case_tables.h"
#include "edit/mouse_state.h"

// The edit subsystem's part of the editor. Fields carry default
// initialisers with their start-up values, so a fresh state is a fresh editor.
struct EditState {
    CaseTables case_tables = start_case_tables();   // every letter and case question
    int16_t goal_column = 0;   // $target: the column next-line and previous-line aim for
    int soft_tab = 0;          // $softtab: 0 = handle-tab inserts a real tab
    int fill_column = 72;      // $fillcol; 0 disables word wrap
    MouseState mouse;          // the mouse commands' memory
};

// The edit layer's state; only code in src/edit touches it.
extern EditState g_edit;
// Frees what it holds on the heap (before a fresh state, in the tests).
void edit_release();
