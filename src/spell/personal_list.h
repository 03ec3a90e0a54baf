#pragma once
#include <string>

#include "base/status.h"

// Adds word to the Aspell personal word list at path (language's header
// "personal_ws-1.1 <language> <count> utf-8" first), the way Aspell keeps
// it, so that every program using Aspell accepts the word. The file is
// replaced whole: a new one is made 0600, an existing one keeps its mode.
// A symbolic link, a directory or a file that is not such a list is left
// alone: FALSE, with why in error.
Status add_to_personal_list(const std::string& path, const std::string& language, const std::string& word,
                            std::string& error);
