#pragma once

// At start, when the start-up file left the message line empty, a line
// that names the key help is bound to ($helphint; off in a bare editor).
bool help_hint();
void set_help_hint(bool on);
void show_startup_hint();
