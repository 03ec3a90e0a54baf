#pragma once
#include <array>

// The code page: the character each of the 256 bytes of code-page text
// stands for, and the way back. The font loader fills it at start with the
// map --font chose (the screen draws code-page text with the same map, so
// a conversion keeps what the user sees); until then every byte stands for
// itself.
struct FontMap {
    std::array<char32_t, 256> code_points;
};

// A map with every byte standing for itself.
FontMap identity_font_map();

// The code page in use, and setting it.
const FontMap& display_font_map();
void set_display_font_map(const FontMap& map);
// The byte that stands for cp (the first, in a map that is not one-to-one),
// or -1 when none does; looked up, not scanned.
int display_font_byte(char32_t cp);
