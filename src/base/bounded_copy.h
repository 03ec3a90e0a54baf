#pragma once

// The one bounded string copy: at most n characters, always terminated, so
// the destination holds n + 1. The source may overlap the destination, and
// need not be terminated within n. A negative n writes nothing.
char* copy_bounded(char* destination, const char* source, int n);
