#pragma once

// Key letters are the keyboard's Latin keys whatever the font shows: after a
// prefix, in key names and in mode and colour names, a-z become A-Z even when
// a start-up file has made the ASCII letters caseless syllables. Every other
// byte goes through the case tables.
int key_upper(int c);
