#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Converts UTF-8 text to code-page bytes through the default (Ethiopic) font
// map; ASCII stays ASCII, a character the code page lacks becomes '?'.
std::string utf8_to_code_page(std::string_view utf8);
// Whether every character of the UTF-8 text has a code-page byte.
bool code_page_representable(std::string_view utf8);

// What the terminal draws for each code-page byte. Bytes not listed in a
// map file are shown as themselves (U+00NN).
struct FontMap {
    std::array<char32_t, 256> code_points;
};

// The map the screen draws code-page text with (chosen by --font), and so
// the characters the code page stands for when text is converted; until
// one is set, every byte is shown as itself.
const FontMap& display_font_map();
void set_display_font_map(const FontMap& map);
// The byte that map draws as cp (the first, in a map that is not
// one-to-one), or -1 when none does; looked up, not scanned.
int display_font_byte(char32_t cp);

// A map with every byte shown as itself.
FontMap identity_font_map();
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
// Appends the UTF-8 form of cp.
void append_utf8(std::string& out, char32_t cp);
// The UTF-8 form of text.
std::string utf8_of(std::u32string_view text);
// Decodes one UTF-8 character at text[i]; advances i. Returns -1 for a
// malformed sequence (i then moves one byte) and -2 when text ends inside it.
int32_t decode_utf8(std::string_view text, std::size_t& i);
