#pragma once
#include <string>
#include <vector>

// Where the shipped data (start-up and help files, font maps) is looked
// for, in order: share/ovrelwrite beside the program's own directory (an
// install under any prefix, wherever it was moved), the directory the build
// was configured to install into, and the source tree's data directory.
const std::vector<std::string>& data_directories();
// Tests put other directories in their place; returns those replaced.
std::vector<std::string> replace_data_directories(std::vector<std::string> directories);

// PREFIX/share/ovrelwrite for a program at PREFIX/bin/NAME; "" when the
// path has no directory.
std::string data_directory_beside(const std::string& program_path);
