#include "platform/host_fake.h"

#include "platform/key_decoder.h"

namespace {

constexpr uint8_t ABORT_KEY = 0x07;  // ^G

} // namespace

HostFake::HostFake(int rows, int columns)
    : grid_(rows, columns)
{
}

void HostFake::set_equipment(uint16_t word)
{
    equipment_ = word;
    grid_.set_segment(displayed_segment());
}

void HostFake::push_bytes(std::string_view bytes)
{
    for (char c : bytes)
        input_.push_byte(static_cast<uint8_t>(c));
}

void HostFake::push_paste(std::string_view bytes)
{
    for (char c : bytes)
        input_.push_byte(static_cast<uint8_t>(c), true);
}

void HostFake::push_scan(uint8_t scan_code)
{
    input_.push_byte(0);
    input_.push_byte(scan_code);
}

void HostFake::push_mouse(int buttons, int row, int column, uint8_t shift)
{
    input_.push_mouse(buttons, column * 8, row * 8, shift);
}

void HostFake::set_mouse(bool vector, int status, int buttons)
{
    mouse_vector_ = vector;
    mouse_status_ = status;
    mouse_buttons_ = buttons;
}

void HostFake::set_screen_size(int rows, int columns)
{
    grid_.resize(rows, columns);
}

std::string HostFake::row_text(int row, const FontMap* map) const
{
    std::string text;
    if (row < 0 || row >= grid_.rows())
        return text;
    for (int c = 0; c < grid_.columns(); ++c) {
        const ScreenCell& cell = grid_.cell(row, c);
        if (cell.ch == WIDE_TAIL)
            continue;
        if (cell.ch < 0x100 && map)
            append_utf8(text, map->code_points[cell.ch]);
        else if (cell.ch < 0x100)
            text += static_cast<char>(cell.ch);
        else
            append_utf8(text, cell.ch);
        for (char32_t m : cell.marks)
            if (m)
                append_utf8(text, m);
    }
    std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string HostFake::screen_text(const FontMap* map) const
{
    std::string text;
    for (int r = 0; r < grid_.rows(); ++r)
        text += row_text(r, map) + "|\n";
    return text;
}

uint8_t HostFake::character(int row, int column) const
{
    return static_cast<uint8_t>(grid_.cell(row, column).ch & 0xFF);
}

uint8_t HostFake::attr(int row, int column) const
{
    return grid_.cell(row, column).attribute;
}

uint16_t HostFake::displayed_segment() const
{
    return (equipment_ & 0x30) == 0x30 ? MONO_SEGMENT : COLOUR_SEGMENT;
}

void HostFake::video_write(uint16_t segment, int row, int column, const ScreenCell* cells,
                           int count)
{
    if (!grid_.write(segment, row, column, cells, count))
        ++stray_writes_;
}

void HostFake::set_cursor(int row, int column)
{
    grid_.set_cursor(row, column);
}

void HostFake::get_cursor(int& row, int& column)
{
    row = grid_.cursor_row();
    column = grid_.cursor_column();
}

void HostFake::scroll_up(int lines, int top, int left, int bottom, int right, uint8_t attribute)
{
    grid_.scroll_up(lines, top, left, bottom, right, attribute);
}

void HostFake::teletype(char32_t c, uint8_t attribute)
{
    if (c == 7) {
        ++beeps_;
        return;
    }
    grid_.teletype(c, attribute);
}

void HostFake::set_video_mode(int mode)
{
    video_modes_.push_back(mode);
    grid_.clear();
}

uint16_t HostFake::ega_information(uint16_t preset)
{
    // An EGA answers colour (0) and 256K (3); without one the preset stays.
    return ega_ ? 0x0003 : preset;
}

int HostFake::display_combination(int& active_code)
{
    if (!vga_)
        return 0x12;
    active_code = 8;
    return 0x1A;
}

bool HostFake::vertical_retrace()
{
    retrace_ = !retrace_;
    return retrace_;
}

void HostFake::screen_size(int& rows, int& columns)
{
    rows = grid_.rows();
    columns = grid_.columns();
}

bool HostFake::take_resize()
{
    bool was = resized_;
    resized_ = false;
    return was;
}

int HostFake::take_terminate()
{
    int was = terminate_;
    terminate_ = 0;
    return was;
}

void HostFake::starve()
{
    if (!starved_)
        bottom_when_starved_ = grid_.row_utf8(grid_.rows() - 1);
    starved_ = true;
    input_.push_byte(ABORT_KEY);
}

void HostFake::push_character(char32_t cp, bool pasted)
{
    for (uint8_t b : character_key_bytes(cp))
        input_.push_byte(b, pasted);
}

void HostFake::push_utf8(std::string_view text, bool pasted)
{
    for (std::size_t i = 0; i < text.size();) {
        int32_t cp = decode_utf8(text, i);
        if (cp < 0)
            continue;
        if (cp < 0x80)
            input_.push_byte(static_cast<uint8_t>(cp), pasted);
        else
            push_character(static_cast<char32_t>(cp), pasted);
    }
}

int HostFake::read_byte()
{
    // Mouse states are invisible to the keyboard.
    while (input_.mouse_first())
        input_.pop();
    if (input_.empty())
        starve();
    InputItem item = input_.pop();
    last_pasted_ = item.pasted;
    return item.byte;
}

void HostFake::console_output(uint8_t c)
{
    if (c == 7)
        ++beeps_;
}

void HostFake::wait_for_input()
{
    if (input_.empty())
        starve();
}

int HostFake::mouse_reset(int& buttons)
{
    buttons = mouse_buttons_;
    return mouse_status_;
}

void HostFake::mouse_state(int& buttons, int& x, int& y)
{
    input_.take_mouse(mouse_, shift_);
    buttons = mouse_.buttons;
    x = mouse_.x;
    y = mouse_.y;
}

void HostFake::mouse_move(int x, int y)
{
    mouse_.x = x;
    mouse_.y = y;
}

void HostFake::mouse_vertical_range(int, int high)
{
    mouse_range_high_ = high;
}
