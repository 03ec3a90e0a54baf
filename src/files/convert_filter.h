#pragma once

#include "platform/font_map.h"

// "ovrelwrite --convert=utf-8|codepage [--font=MAP]": converts standard
// input to standard output, code page to UTF-8 or UTF-8 to the code page
// through map. Writes nothing and returns 1 naming the line and column of
// the first character that cannot be converted; 2 for a bad value; -1 when
// the argument is not there (the editor is to start).
int run_convert_filter(int argc, char** argv, const FontMap& map);
