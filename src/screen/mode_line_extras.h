#pragma once

struct Window;

// What the mode line shows beyond the classic one, each on its own switch
// (all off in a bare editor, so its mode line stays as it always was).

bool modeinput();                 // $modeinput: the input method's label
void set_modeinput(bool on);      // also marks the mode lines
bool modepos();                   // $modepos: line and column of point
void set_modepos(bool on);        // also marks the mode lines

// The label of the input method in use (UTF-8), or none. The layer that
// owns typing installs it; it alone decides what the label says, so a new
// input method only extends that one function.
const char* input_label();

// Puts the switched-on parts at the mode line's virtual cursor, each
// followed by a space.
void put_mode_line_extras(const Window* window);
