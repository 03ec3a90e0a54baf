#pragma once
#include <string>
#include <vector>

// Directories through the system's own calls: the C++ library's filesystem
// part brings its locale machinery into the program, started before main,
// which doubled the program's size and cost every start memory.

struct DirectoryEntry {
    std::string name;   // no folder in front
    bool directory;     // a directory, or a link to one
};

// The entries of a directory but "." and "..", in the order the system
// gives them; none when it cannot be read.
std::vector<DirectoryEntry> directory_entries(const std::string& dir);

// Removes a directory and everything in it; links are removed, never
// followed. False when something could not be removed.
bool remove_directory_tree(const std::string& dir);
