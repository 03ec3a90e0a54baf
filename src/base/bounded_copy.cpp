/*
 * Copies a string after measuring it, because moving into an overlapping destination may overwrite
 * the source's terminator.
 */
#include "base/bounded_copy.h"

#include <cstring>

char* copy_bounded(char* destination, const char* source, int n)
{
    if (n < 0)
        return destination;
    const std::size_t length = strnlen(source, static_cast<std::size_t>(n));
    std::memmove(destination, source, length);
    destination[length] = '\0';
    return destination;
}
