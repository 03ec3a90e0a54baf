#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/code_page.h"
#include "base/utf8.h"

// The font maps: what the terminal draws for each code-page byte. Bytes not
// listed in a map file are shown as themselves (U+00NN). The map chosen at
// start becomes the code page (base/code_page.h).

// Converts UTF-8 text to code-page bytes through the default (Ethiopic) font
// map; ASCII stays ASCII, a character the code page lacks becomes '?'.
std::string utf8_to_code_page(std::string_view utf8);
// Whether every character of the UTF-8 text has a code-page byte.
bool code_page_representable(std::string_view utf8);

// The default Ethiopic map, built into the program.
const FontMap& ethiopic_font_map();
// Parses the map format ("0xNN U+XXXX  # comment" lines). On failure returns
// false with the line number and the fault in error; map is then unchanged.
bool parse_font_map(std::string_view text, FontMap& map, std::string& error);
// A map of 256 lines with comments fits many times over.
constexpr std::size_t FONT_MAP_MAX_BYTES = 64 * 1024;
// Reads and parses a map file; false with a message naming the file. What
// is not a regular file, or is larger than FONT_MAP_MAX_BYTES, is refused.
bool load_font_map(const std::string& path, FontMap& map, std::string& error);
// The byte shown as code point cp, or -1 when the map has none.
int code_page_byte(const FontMap& map, char32_t cp);
