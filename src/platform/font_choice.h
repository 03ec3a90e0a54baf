#pragma once
#include <string>

#include "platform/font_map.h"

// Picks the display font map: a "--font=ethiopic|latin|PATH" argument
// (taken out of argv) wins over OVRELWRITE_FONT; the default is ethiopic.
// The choice is exported in OVRELWRITE_FONT for start-up files and child
// programs. False with a message when the map cannot be read or parsed.
bool choose_font_map(int& argc, char** argv, FontMap& map, std::string& error);

// The shipped data file of that name: the installed data directory, then the
// source tree's; empty when neither holds it.
std::string find_data_file(const std::string& name);
