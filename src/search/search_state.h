#pragma once

// The search subsystem's part of the editor. Fields carry default
// initialisers with their start-up values, so a fresh state is a fresh editor.
struct SearchState {
};

// Makes text (at most 127 characters) the search pattern and prepares the
// scanner's tables for it (the start-up option -s).
void set_search_pattern(const char* text);
