#pragma once
#include <array>

// The default font map, compiled in: the message catalogue needs it before
// any file is read.
extern const std::array<char32_t, 256> kEthiopicCodePoints;
