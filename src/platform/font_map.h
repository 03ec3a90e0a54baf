#pragma once
#include <string>
#include <string_view>

// Converts UTF-8 text to code-page bytes through the default (Ethiopic) font
// map; a character the code page lacks becomes '?'.
std::string utf8_to_code_page(std::string_view utf8);
// Whether every character of the UTF-8 text has a code-page byte.
bool code_page_representable(std::string_view utf8);
