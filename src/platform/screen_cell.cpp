#include "platform/screen_cell.h"

#include <algorithm>

#include "base/utf8.h"

int cell_width(char32_t ch)
{
    // Control codes are never drawn as themselves; they hold a cell.
    if (ch < 0xA0 || ch > 0x10FFFF)
        return 1;
    return utf8_width(static_cast<int32_t>(ch));
}

void CellGrid::resize(int rows, int columns)
{
    rows_ = rows < 0 ? 0 : rows;
    columns_ = columns < 0 ? 0 : columns;
    cells_.assign(static_cast<std::size_t>(rows_ * columns_), blank_cell(0x07));
}

void CellGrid::clear(uint8_t attribute)
{
    std::fill(cells_.begin(), cells_.end(), blank_cell(attribute));
}

void CellGrid::set(int row, int column, const ScreenCell& c)
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return;
    ScreenCell& here = cell(row, column);
    // Never leave half of a wide character behind.
    if (here.ch == WIDE_TAIL && c.ch != WIDE_TAIL && column > 0)
        cell(row, column - 1) = blank_cell(cell(row, column - 1).attribute);
    if (here.ch != WIDE_TAIL && column + 1 < columns_ && cell(row, column + 1).ch == WIDE_TAIL &&
        c.ch != here.ch)
        cell(row, column + 1) = blank_cell(cell(row, column + 1).attribute);
    here = c;
}

void CellGrid::write(int row, int column, const ScreenCell* cells, int count)
{
    for (int i = 0; i < count; ++i)
        set(row, column + i, cells[i]);
}

void CellGrid::scroll_up(int lines, int top, int left, int bottom, int right, uint8_t attribute)
{
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, rows_ - 1);
    right = std::min(right, columns_ - 1);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            const int from = r + lines;
            cell(r, c) = (lines == 0 || from > bottom) ? blank_cell(attribute) : cell(from, c);
        }
}

int CellGrid::put(int row, int column, char32_t ch, uint8_t attribute)
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return 1;
    const int width = cell_width(ch);
    if (width == 0) {
        if (column > 0) {
            ScreenCell& base = cell(row, column - 1);
            ScreenCell& owner = base.ch == WIDE_TAIL && column > 1 ? cell(row, column - 2) : base;
            for (char32_t& m : owner.marks)
                if (m == 0) {
                    m = ch;
                    break;
                }
        }
        return 0;
    }
    if (width == 2 && column + 1 >= columns_) {
        set(row, column, ScreenCell{' ', {}, attribute});  // no room for both halves
        return 1;
    }
    set(row, column, ScreenCell{ch, {}, attribute});
    if (width == 2)
        set(row, column + 1, ScreenCell{WIDE_TAIL, {}, attribute});
    return width;
}

std::string CellGrid::row_utf8(int row) const
{
    std::string text;
    if (row < 0 || row >= rows_)
        return text;
    unsigned char buf[4];
    auto add = [&](char32_t cp) { text.append(reinterpret_cast<const char*>(buf), utf8_encode(static_cast<int32_t>(cp), buf)); };
    for (int c = 0; c < columns_; ++c) {
        const ScreenCell& cell = at(row, c);
        if (cell.ch == WIDE_TAIL)
            continue;
        add(cell.ch);
        for (char32_t m : cell.marks)
            if (m)
                add(m);
    }
    std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}
