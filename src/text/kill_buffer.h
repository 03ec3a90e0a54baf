#pragma once
#include <cstdint>
#include <string>

// The killed bytes in order, 0x0D for each line break.
std::string kill_text();
// Number of bytes held in the kill buffer.
int64_t kill_size();
