#include "platform/cell_grid.h"

#include <algorithm>

CellGrid::CellGrid(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns), BLANK)
{
}

void CellGrid::resize(int rows, int columns)
{
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<std::size_t>(rows * columns), BLANK);
    cursor_row_ = std::clamp(cursor_row_, 0, std::max(rows - 1, 0));
    cursor_column_ = std::clamp(cursor_column_, 0, std::max(columns - 1, 0));
}

uint16_t CellGrid::cell(int row, int column) const
{
    if (!inside(row, column))
        return BLANK;
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

bool CellGrid::write(uint16_t segment, int row, int column, const uint16_t* cells, int count)
{
    if (segment != segment_)
        return false;
    for (int i = 0; i < count; ++i)
        if (inside(row, column + i))
            at(row, column + i) = cells[i];
    return true;
}

void CellGrid::scroll_up(int lines, int top, int left, int bottom, int right, uint8_t attribute)
{
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, rows_ - 1);
    right = std::min(right, columns_ - 1);
    const uint16_t blank = static_cast<uint16_t>(attribute << 8 | ' ');
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            const int from = r + lines;
            at(r, c) = (lines == 0 || from > bottom) ? blank : at(from, c);
        }
}

void CellGrid::teletype(uint8_t c, uint8_t attribute)
{
    if (inside(cursor_row_, cursor_column_))
        at(cursor_row_, cursor_column_) = static_cast<uint16_t>(attribute << 8 | c);
    if (++cursor_column_ >= columns_) {
        cursor_column_ = 0;
        if (cursor_row_ < rows_ - 1)
            ++cursor_row_;
    }
}

void CellGrid::clear()
{
    std::fill(cells_.begin(), cells_.end(), BLANK);
}

void CellGrid::set_cursor(int row, int column)
{
    cursor_row_ = std::clamp(row, 0, std::max(rows_ - 1, 0));
    cursor_column_ = std::clamp(column, 0, std::max(columns_ - 1, 0));
}
