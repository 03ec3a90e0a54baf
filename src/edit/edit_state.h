#pragma once
#include <cstdint>

// The edit subsystem's part of the editor. Fields carry default
// initialisers with their start-up values, so a fresh state is a fresh editor.
struct EditState {
    int16_t goal_column = 0;   // $target: the column next-line and previous-line aim for
    int soft_tab = 0;          // $softtab: 0 = handle-tab inserts a real tab
};
