/*
 * Capitalises a-z by arithmetic and other bytes through to_upper, returning one byte.
 */
#include "edit/key_case.h"

#include "edit/case_tables.h"

int key_upper(int c)
{
    c &= 0xFF;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    return to_upper(c) & 0xFF;
}
