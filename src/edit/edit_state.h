#pragma once
#include "edit/case_tables.h"

// The edit subsystem's part of the editor. Fields carry default
// initialisers with their start-up values, so a fresh state is a fresh editor.
struct EditState {
    CaseTables case_tables = start_case_tables();   // every letter and case question
};
