/*
 * Holds a text screen as one row-by-row array of cells, with a cursor and the segment that is on
 * show. Output arrives as runs of cells through write or as single characters through teletype;
 * both store through set, which repairs a wide character that is only partly overwritten. A wide
 * character takes two cells, the character and then WIDE_TAIL. scroll_up, clear and resize change
 * cells directly, and row_text turns a row back into a string.
 */
#include "platform/cell_grid.h"

#include <algorithm>

#include "platform/font_map.h"

CellGrid::CellGrid(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns), BLANK)
{
}

void CellGrid::resize(int rows, int columns)
{
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<std::size_t>(rows * columns), BLANK);
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow.
    // With no rows the cursor rests at 0, and teletype checks that it is inside before storing.
    cursor_row_ = std::clamp(cursor_row_, 0, std::max(rows - 1, 0));
    cursor_column_ = std::clamp(cursor_column_, 0, std::max(columns - 1, 0));
}

const ScreenCell& CellGrid::cell(int row, int column) const
{
    if (!inside(row, column))
        return BLANK;
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

// With a wide character in columns 4 and 5, a plain one written at 5 blanks 4, and one written at
// 4 blanks 5. The blanks keep their old attribute. A tail does not blank the cell to its left, so
// a pair can be written in two calls.
void CellGrid::set(int row, int column, const ScreenCell& c)
{
    if (!inside(row, column))
        return;
    ScreenCell& here = at(row, column);
    // Never leave half of a wide character behind.
    if (here.ch == WIDE_TAIL && c.ch != WIDE_TAIL && column > 0)
        at(row, column - 1) = blank_cell(at(row, column - 1).attribute);
    if (here.ch != WIDE_TAIL && column + 1 < columns_ && at(row, column + 1).ch == WIDE_TAIL)
        at(row, column + 1) = blank_cell(at(row, column + 1).attribute);
    // Stored last, because both tests above need the character that was here before.
    here = c;
}

bool CellGrid::write(uint16_t segment, int row, int column, const ScreenCell* cells, int count)
{
    if (segment != segment_)
        return false;
    // Left to right matters: storing a left half blanks any tail already beside it, so a tail
    // written first would be lost.
    for (int i = 0; i < count; ++i)
        set(row, column + i, cells[i]);
    return true;
}

std::string CellGrid::row_text(int row, const FontMap* map, bool code_page_bytes) const
{
    std::string text;
    if (row < 0 || row >= rows_)
        return text;
    for (int c = 0; c < columns_; ++c) {
        const ScreenCell& cell = cells_[static_cast<std::size_t>(row * columns_ + c)];
        if (cell.ch == WIDE_TAIL)
            continue;
        // The map comes first: when one is given, code_page_bytes has no effect.
        if (cell.ch < 0x100 && map)
            append_utf8(text, map->code_points[cell.ch]);
        else if (cell.ch < 0x100 && code_page_bytes)
            text += static_cast<char>(cell.ch);
        else
            append_utf8(text, cell.ch);
        for (char32_t m : cell.marks)
            if (m)
                append_utf8(text, m);
    }
    // A row of spaces alone gives npos and comes out as an empty string.
    std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

void CellGrid::scroll_up(int lines, int top, int left, int bottom, int right, uint8_t attribute)
{
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, rows_ - 1);
    right = std::min(right, columns_ - 1);
    const ScreenCell blank = blank_cell(attribute);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            const int from = r + lines;
            at(r, c) = (lines == 0 || from > bottom) ? blank : at(from, c);
        }
}

void CellGrid::teletype(char32_t c, uint8_t attribute)
{
    int moved = 1;
    if (inside(cursor_row_, cursor_column_)) {
        const int width = cell_width(c);
        if (width == 0) {
            // A mark at column 0 has no cell before it and is dropped, as is one whose cell has no
            // free place left.
            if (cursor_column_ > 0) {
                int column = cursor_column_ - 1;
                // The cell before may be a right half; the marks belong to the character on its
                // left.
                if (at(cursor_row_, column).ch == WIDE_TAIL && column > 0)
                    --column;
                for (char32_t& m : at(cursor_row_, column).marks)
                    if (m == 0) {
                        m = c;
                        break;
                    }
            }
            moved = 0;
        } else if (width == 2 && cursor_column_ + 1 < columns_) {
            set(cursor_row_, cursor_column_, ScreenCell{c, {}, attribute});
            set(cursor_row_, cursor_column_ + 1, ScreenCell{WIDE_TAIL, {}, attribute});
            moved = 2;
        } else {
            // A wide character with no room for its right half is a blank.
            set(cursor_row_, cursor_column_, ScreenCell{width == 2 ? U' ' : c, {}, attribute});
        }
    }
    cursor_column_ += moved;
    // A wide character at column 78 of 80 moves the cursor to 80 and so to column 0 of the next
    // row. On the last row the cursor goes back to column 0 of that same row, and nothing scrolls.
    if (cursor_column_ >= columns_) {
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
