#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One terminal cell: the character it shows (Unicode), the combining marks
// drawn on it and the PC attribute byte (colours). A wide character takes
// two cells; the right one holds WIDE_TAIL.
constexpr char32_t WIDE_TAIL = 0xFFFFFFFE;

struct ScreenCell {
    char32_t ch = ' ';
    std::array<char32_t, 2> marks{};  // zero where unused
    uint8_t attribute = 0x07;
    bool operator==(const ScreenCell&) const = default;
};

// Cells the character takes: 0 for a combining mark, 2 for a wide one.
int cell_width(char32_t ch);

// A blank cell of the given attribute.
inline ScreenCell blank_cell(uint8_t attribute) { return ScreenCell{' ', {}, attribute}; }

// The grid of cells a host keeps: what the PC's video memory held, with
// characters in place of code-page bytes. Writes keep every wide character
// whole (a cell written over half of one blanks the other half).
class CellGrid {
public:
    CellGrid(int rows, int columns) { resize(rows, columns); }

    void resize(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const std::vector<ScreenCell>& cells() const { return cells_; }
    const ScreenCell& at(int row, int column) const
    {
        return cells_[static_cast<std::size_t>(row * columns_ + column)];
    }
    // Writes count cells from (row, column); what falls outside is dropped.
    void write(int row, int column, const ScreenCell* cells, int count);
    // Function 06h: moves the window's rows up by lines; 0 clears it.
    void scroll_up(int lines, int top, int left, int bottom, int right, uint8_t attribute);
    void clear(uint8_t attribute = 0x07);
    // Teletype output of one character at (row, column): a combining mark
    // joins the cell before it; returns the columns the cursor moves (0 to 2).
    int put(int row, int column, char32_t ch, uint8_t attribute);
    // The row as UTF-8, trailing blanks trimmed.
    std::string row_utf8(int row) const;

private:
    ScreenCell& cell(int row, int column) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    void set(int row, int column, const ScreenCell& c);

    int rows_ = 0;
    int columns_ = 0;
    std::vector<ScreenCell> cells_;
};
