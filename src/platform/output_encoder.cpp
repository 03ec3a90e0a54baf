/*
 * Turns a grid of screen cells into the escape sequences that bring the terminal from its last
 * known picture to the new one. The encoder remembers the cells, colours and cursor position it
 * last sent, and frame() emits only what differs from them. That memory moves on as the string is
 * built, so each returned string has to reach the terminal in order; when the screen may have
 * changed otherwise, invalidate() makes the next frame paint everything.
 */
#include "platform/output_encoder.h"

#include "platform/font_map.h"

namespace {

// The PC has blue in bit 0 and red in bit 2, ANSI the reverse, so 1 (blue) maps to 4 and 4 (red)
// to 1.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void move_to(std::string& out, int row, int column)
{
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(column + 1);
    out += 'H';
}

bool control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

void glyph(std::string& out, const ScreenCell& cell)
{
    char32_t cp = cell.ch;
    // Control codes would act instead of showing.
    if (control(cp) || cp > 0x10FFFF)
        cp = '?';
    append_utf8(out, cp);
    for (char32_t m : cell.marks)
        if (m && !control(m) && m <= 0x10FFFF)
            append_utf8(out, m);
}

} // namespace

std::string sgr_for_cell(uint8_t attribute, uint8_t style)
{
    const int fg = attribute & 0x0F;
    const int bg = attribute >> 4;
    // The leading 0 resets everything first, so an underline from the previous cell does not carry
    // over. Attribute 0x1F gives 0;97;44, bright white on blue.
    std::string out = "\x1b[0;";
    out += std::to_string((fg & 8 ? 90 : 30) + kAnsi[fg & 7]);
    out += ';';
    out += std::to_string((bg & 8 ? 100 : 40) + kAnsi[bg & 7]);
    if (style & STYLE_UNDERLINE)
        out += ";4";
    out += 'm';
    return out;
}

std::string sgr_for_attribute(uint8_t attribute) { return sgr_for_cell(attribute, 0); }

OutputEncoder::OutputEncoder(int rows, int columns)
{
    resize(rows, columns);
}

void OutputEncoder::resize(int rows, int columns)
{
    rows_ = rows;
    columns_ = columns;
    front_.assign(static_cast<std::size_t>(rows * columns), ScreenCell{});
    known_.assign(static_cast<std::size_t>(rows * columns), false);
    // -1 matches no real attribute or position, so the next frame sends both afresh.
    last_attribute_ = -1;
    cursor_row_ = cursor_column_ = -1;
}

void OutputEncoder::invalidate()
{
    std::fill(known_.begin(), known_.end(), false);
    last_attribute_ = -1;
    cursor_row_ = cursor_column_ = -1;
}

std::string OutputEncoder::frame(const std::vector<ScreenCell>& cells, int cursor_row, int cursor_column)
{
    std::string out;
    if (cells.size() != front_.size())
        return out;
    for (int r = 0; r < rows_; ++r) {
        const std::size_t base = static_cast<std::size_t>(r * columns_);
        // A cell never sent counts as different whatever front_ holds.
        auto differs = [&](int c) { return !known_[base + c] || !(front_[base + c] == cells[base + c]); };
        int first = -1;
        int last = -1;
        for (int c = 0; c < columns_; ++c)
            if (differs(c)) {
                // One run per row covers the first to the last change: if only columns 3 and 7
                // differ, 3 to 7 are all sent after a single cursor move.
                if (first < 0)
                    first = c;
                last = c;
            }
        if (first < 0)
            continue;
        // A wide character is sent whole, from its left half.
        if (first > 0 && cells[base + first].ch == WIDE_TAIL)
            --first;
        if (last + 1 < columns_ && cells[base + last + 1].ch == WIDE_TAIL)
            ++last;
        if (out.empty())
            out += "\x1b[?25l";  // no cursor flicker while painting
        move_to(out, r, first);
        for (int c = first; c <= last; ++c) {
            const ScreenCell& cell = cells[base + c];
            // The style sits above the attribute byte, so a change of underline alone also sends
            // new colours.
            const int attribute = cell.attribute | cell.style << 8;
            front_[base + c] = cell;
            known_[base + c] = true;
            const bool head = cell_width(cell.ch) == 2;
            const bool whole = head && c + 1 < columns_ && cells[base + c + 1].ch == WIDE_TAIL;
            if (cell.ch == WIDE_TAIL && c > first && cell_width(cells[base + c - 1].ch) == 2)
                continue;  // the terminal drew it with the left half
            if (attribute != last_attribute_) {
                out += sgr_for_cell(cell.attribute, cell.style);
                last_attribute_ = attribute;
            }
            // Half a wide character would leave the terminal's columns and
            // ours apart: a blank takes its place.
            if ((head && !whole) || cell.ch == WIDE_TAIL)
                out += ' ';
            else
                glyph(out, cell);
        }
    }
    const bool painted = !out.empty();
    // Painting leaves the terminal's cursor after the last glyph, so it must be put back even if
    // its wanted position is unchanged.
    if (painted || cursor_row != cursor_row_ || cursor_column != cursor_column_) {
        move_to(out, cursor_row, cursor_column);
        if (painted)
            out += "\x1b[?25h";
        cursor_row_ = cursor_row;
        cursor_column_ = cursor_column;
    }
    return out;
}
