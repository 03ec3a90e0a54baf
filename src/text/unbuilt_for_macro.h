#pragma once
// The kill buffer's text for $kill, declared here until the text store's
// own header carries it.
#include <string>

// The killed bytes in order, 0x0D for each line break.
std::string kill_text();
