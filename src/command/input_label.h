#pragma once

// The mode line's name for the input in use ($modeinput): the one place
// that decides it, so that a new kind of input only extends this.
const char* input_state_label();
