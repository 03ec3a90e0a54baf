#pragma once
#include <string>

// How files are read and what new ones get: "--encoding=utf-8|codepage|auto"
// wins over OVRELWRITE_ENCODING. utf-8 and codepage take every file as that
// encoding; auto (the default) reads the bytes, and a file that cannot tell
// (no byte above 0x7F) or a new file is UTF-8 when the locale's character
// set is (LC_ALL, else LC_CTYPE, else LANG), the code page otherwise.
// False with a message for a value that is none of these.
bool choose_encoding(int argc, char** argv, std::string& error);

// Whether a locale name (as in LANG) names the UTF-8 character set.
bool locale_is_utf8(const char* name);
