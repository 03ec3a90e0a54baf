#pragma once
// Terminal and mouse settings the macro language reads and sets, declared
// here until the driver's own headers carry them.
#include "status.h"

bool flicker();                       // $flicker
void set_flicker(bool on);
bool mouse_flag();                    // $msflag
void set_mouse_flag(bool on);
void set_palette(const char* value);  // after $palette is assigned
const char* screen_resolution();      // $sres
bool diagonal_drag();                 // $diagflag
void set_diagonal_drag(bool on);
