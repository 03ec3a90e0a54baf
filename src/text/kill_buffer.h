#pragma once
#include <cstdint>
#include <string>

#include "text/buffer.h"

// The killed bytes in order, 0x0D for each line break.
std::string kill_text();
// Number of bytes held in the kill buffer.
int64_t kill_size();
// How the killed bytes are read.
Encoding kill_encoding();
// Grows with every change to the kill buffer (a clear, an append).
uint64_t kill_generation();
