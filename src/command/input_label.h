#pragma once

// The mode line's name for the input method in use: the one place that
// decides it, so an input method added later only extends this.
const char* input_method_label();
