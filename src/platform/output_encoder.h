#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_cell.h"

// Turns the host's cells into what a VT/xterm terminal needs to show them:
// cursor moves, SGR colours and each character as UTF-8. Pure: the host owns
// the terminal.
class OutputEncoder {
public:
    OutputEncoder(int rows, int columns);

    void resize(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // Forgets what the terminal shows: the next frame is sent whole.
    void invalidate();
    // The escapes that bring the terminal from what was sent before to
    // cells (rows x columns), then place the cursor. Empty when nothing
    // changed.
    std::string frame(const std::vector<ScreenCell>& cells, int cursor_row, int cursor_column);

private:
    int rows_;
    int columns_;
    std::vector<ScreenCell> front_;  // what the terminal shows
    std::vector<bool> known_;        // false: the terminal's cell is unknown
    int last_attribute_ = -1;  // attribute | style << 8 of the last SGR sent
    int cursor_row_ = -1;
    int cursor_column_ = -1;
};

// The SGR sequence for a PC attribute byte (PC blue 1, red 4; ANSI red 1,
// blue 4; the intensity bit picks the bright colours).
std::string sgr_for_attribute(uint8_t attribute);
// The same with the cell's STYLE_* bits.
std::string sgr_for_cell(uint8_t attribute, uint8_t style);
