#pragma once
// Settings of the command loop that the macro language reads and sets,
// declared here until the command subsystem's own headers carry them.
#include "command/key_code.h"
#include "status.h"

bool stop_requested();
int autosave_count();                // $acount
void set_autosave_count(int count);
int autosave_interval();             // $asave
void set_autosave_interval(int interval);
int fill_column();                   // $fillcol
void set_fill_column_value(int column);
void set_tab_size(int size);         // $hardtab
void set_global_flags(int flags);    // $gflags
void set_global_modes(int modes);    // $gmode
int this_command_flags();
void set_this_command_flags(int flags);
int last_command_flags();
void set_last_command_flags(int flags);
KeyCode abort_key();
int last_key();                      // $lastkey
void set_last_key(int key);
int mouse_column();                  // $xpos
int mouse_row();                     // $ypos
void set_mouse_position(int column, int row);
