#pragma once
#include <array>
#include <cstdint>

// One terminal cell: the character it shows (Unicode), the combining marks
// drawn on it, the PC attribute byte (colours) and the styles a PC has no
// bit for (STYLE_*). A wide character takes two cells; the right one holds
// WIDE_TAIL.
constexpr char32_t WIDE_TAIL = 0xFFFFFFFE;

// The cell is underlined (a misspelt word, text being composed).
constexpr uint8_t STYLE_UNDERLINE = 1;

struct ScreenCell {
    char32_t ch = ' ';
    std::array<char32_t, 2> marks{};  // zero where unused
    uint8_t attribute = 0x07;
    uint8_t style = 0;
    bool operator==(const ScreenCell&) const = default;
};

// Cells the character takes: 0 for a combining mark, 2 for a wide one.
int cell_width(char32_t ch);

// A blank cell of the given attribute.
inline ScreenCell blank_cell(uint8_t attribute) { return ScreenCell{' ', {}, attribute}; }
