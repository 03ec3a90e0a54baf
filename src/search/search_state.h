#pragma once

// The search subsystem's part of the editor. Fields carry default
// initialisers with their start-up values, so a fresh state is a fresh editor.
struct SearchState {
};
