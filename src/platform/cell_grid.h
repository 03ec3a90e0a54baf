#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/screen_cell.h"

// The PC's text-mode video memory as both hosts keep it, with characters in
// place of code-page bytes: cells of a character, its marks and an
// attribute, the BIOS cursor, scrolling and teletype output. Writes keep
// every wide character whole (a cell written over half of one blanks the
// other half).
// One grid, so what the tests read from the fake host is what the terminal
// host draws.
struct FontMap;

class CellGrid {
public:
    static constexpr ScreenCell BLANK{};

    CellGrid(int rows, int columns);

    // A new size: every cell blank, the cursor kept inside.
    void resize(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const std::vector<ScreenCell>& cells() const { return cells_; }
    const ScreenCell& cell(int row, int column) const;
    // The row as UTF-8, the right halves of wide characters left out,
    // trailing blanks trimmed.
    std::string row_utf8(int row) const { return row_text(row, nullptr, false); }
    // The same with the characters below 0x100 read through a font map, or,
    // without one and with code_page_bytes, given as the bytes they are.
    std::string row_text(int row, const FontMap* map, bool code_page_bytes) const;

    // The segment the adapter shows; writes to the other one are not seen.
    void set_segment(uint16_t segment) { segment_ = segment; }
    uint16_t segment() const { return segment_; }
    // False for a write to a segment that is not shown; cells that fall
    // outside the screen are dropped.
    bool write(uint16_t segment, int row, int column, const ScreenCell* cells, int count);
    // Function 06h: the window moves up; lines 0 blanks it.
    void scroll_up(int lines, int top, int left, int bottom, int right, uint8_t attribute);
    // Function 0Eh for a printable character: the cell at the cursor, then
    // the cursor moves on by its cells, to the next row at the end of one
    // (never past the last). A combining mark joins the cell before.
    void teletype(char32_t c, uint8_t attribute);
    // A mode set blanks the screen.
    void clear();

    // Function 02h: the cursor is kept on the screen.
    void set_cursor(int row, int column);
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }

private:
    bool inside(int row, int column) const
    {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    ScreenCell& at(int row, int column)
    {
        return cells_[static_cast<std::size_t>(row * columns_ + column)];
    }
    void set(int row, int column, const ScreenCell& c);

    int rows_;
    int columns_;
    std::vector<ScreenCell> cells_;
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    uint16_t segment_ = COLOUR_SEGMENT;
};
