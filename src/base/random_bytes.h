#pragma once
#include <cstddef>
#include <string>

// Unpredictable bytes from the system's random source (getrandom, or
// /dev/urandom where the kernel has no such call). False when neither
// gives them.
bool random_bytes(void* out, size_t n);
// n characters of [a-z0-9] from random_bytes; empty when it fails.
std::string random_name_part(size_t n);

// Tests replace the source to plant files at the names it will give;
// nullptr restores the system's. Returns the source replaced.
using RandomSource = bool (*)(void* out, size_t n);
RandomSource set_random_source(RandomSource source);
