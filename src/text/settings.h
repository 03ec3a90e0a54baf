#pragma once
#include <cstdint>

#include "base/key_code.h"

enum class Encoding : uint8_t;

// Settings of the whole editor that every layer above the text store reads,
// kept with the text state.
int tab_size();                      // $hardtab: display columns of a tab stop
void set_tab_size(int size);
int global_modes();                  // $gmode: the modes a new buffer starts with
void set_global_modes(int modes);
bool restricted_mode();              // option -r
void set_restricted_mode(bool on);
// What the running and the previous command were, for the commands that
// carry on from the one before (an appending kill, the goal column).
int this_command_flags();            // bits the running command leaves for the next
void set_this_command_flags(int flags);
int last_command_flags();            // this_command_flags of the previous command
// The previous command's flags (a mouse command clears its kill bit).
void set_last_command_flags(int flags);
// Files read: their encoding detected (true) or the default taken as it is
// (--encoding=utf-8|codepage); the default is also every new file's.
bool encoding_detected();
Encoding default_encoding();
void set_file_encoding(bool detect, Encoding fallback);
// $sterm: the key that ends search and string prompts (the edit and search
// commands read it).
KeyCode search_terminator();
void set_search_terminator(KeyCode key);
