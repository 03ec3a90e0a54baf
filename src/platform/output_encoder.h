#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/font_map.h"

// Turns PC text cells into what a VT/xterm terminal needs to show them:
// cursor moves, SGR colours and each character byte drawn through the font
// map as UTF-8. Pure: the host owns the terminal.
class OutputEncoder {
public:
    OutputEncoder(int rows, int columns);

    void resize(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // Forgets what the terminal shows: the next frame is sent whole.
    void invalidate();
    // The escapes that bring the terminal from what was sent before to
    // cells (attribute << 8 | character, rows x columns), then place the
    // cursor. Empty when nothing changed.
    std::string frame(const std::vector<uint16_t>& cells, int cursor_row, int cursor_column,
                      const FontMap& map);

private:
    int rows_;
    int columns_;
    std::vector<int32_t> front_;  // what the terminal shows; -1 unknown
    int last_attribute_ = -1;
    int cursor_row_ = -1;
    int cursor_column_ = -1;
};

// The SGR sequence for a PC attribute byte (PC blue 1, red 4; ANSI red 1,
// blue 4; the intensity bit picks the bright colours).
std::string sgr_for_attribute(uint8_t attribute);
