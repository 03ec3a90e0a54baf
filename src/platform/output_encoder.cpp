#include "platform/output_encoder.h"

namespace {

constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void move_to(std::string& out, int row, int column)
{
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(column + 1);
    out += 'H';
}

void glyph(std::string& out, const FontMap& map, uint8_t b)
{
    char32_t cp = map.code_points[b];
    // Control codes would act instead of showing.
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
        cp = '?';
    append_utf8(out, cp);
}

} // namespace

std::string sgr_for_attribute(uint8_t attribute)
{
    const int fg = attribute & 0x0F;
    const int bg = attribute >> 4;
    std::string out = "\x1b[0;";
    out += std::to_string((fg & 8 ? 90 : 30) + kAnsi[fg & 7]);
    out += ';';
    out += std::to_string((bg & 8 ? 100 : 40) + kAnsi[bg & 7]);
    out += 'm';
    return out;
}

OutputEncoder::OutputEncoder(int rows, int columns)
{
    resize(rows, columns);
}

void OutputEncoder::resize(int rows, int columns)
{
    rows_ = rows;
    columns_ = columns;
    front_.assign(static_cast<std::size_t>(rows * columns), -1);
    last_attribute_ = -1;
    cursor_row_ = cursor_column_ = -1;
}

void OutputEncoder::invalidate()
{
    std::fill(front_.begin(), front_.end(), -1);
    last_attribute_ = -1;
    cursor_row_ = cursor_column_ = -1;
}

std::string OutputEncoder::frame(const std::vector<uint16_t>& cells, int cursor_row, int cursor_column,
                                 const FontMap& map)
{
    std::string out;
    if (cells.size() != front_.size())
        return out;
    for (int r = 0; r < rows_; ++r) {
        const std::size_t base = static_cast<std::size_t>(r * columns_);
        int first = -1;
        int last = -1;
        for (int c = 0; c < columns_; ++c)
            if (front_[base + c] != cells[base + c]) {
                if (first < 0)
                    first = c;
                last = c;
            }
        if (first < 0)
            continue;
        if (out.empty())
            out += "\x1b[?25l";  // no cursor flicker while painting
        move_to(out, r, first);
        for (int c = first; c <= last; ++c) {
            const uint16_t cell = cells[base + c];
            const int attribute = cell >> 8;
            if (attribute != last_attribute_) {
                out += sgr_for_attribute(static_cast<uint8_t>(attribute));
                last_attribute_ = attribute;
            }
            glyph(out, map, static_cast<uint8_t>(cell & 0xFF));
            front_[base + c] = cell;
        }
    }
    const bool painted = !out.empty();
    if (painted || cursor_row != cursor_row_ || cursor_column != cursor_column_) {
        move_to(out, cursor_row, cursor_column);
        if (painted)
            out += "\x1b[?25h";
        cursor_row_ = cursor_row;
        cursor_column_ = cursor_column;
    }
    return out;
}
