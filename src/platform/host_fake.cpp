/*
 * Plays a scripted PC for tests, with settable answers in place of hardware. A test queues keys,
 * pastes and mouse reports, the code under test reads them through the host calls, and the test
 * then inspects the grid and the recorded modes and beeps. When the script runs out, an abort key
 * is supplied, so that reading never blocks.
 */
#include "platform/host_fake.h"

#include "platform/key_decoder.h"

namespace {

constexpr uint8_t ABORT_KEY = 0x07;  // ^G

} // namespace

HostFake::HostFake(int rows, int columns)
    : GridHost(rows, columns)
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
    return grid_.row_text(row, map, true);
}

std::string HostFake::screen_text(const FontMap* map) const
{
    std::string text;
    // The bar marks where each row's text ends, as trailing blanks are trimmed.
    for (int r = 0; r < grid_.rows(); ++r)
        text += row_text(r, map) + "|\n";
    return text;
}

uint8_t HostFake::character(int row, int column) const
{
    // Keeps the low eight bits alone: a cell holding U+1208 reads as 0x08.
    return static_cast<uint8_t>(grid_.cell(row, column).ch & 0xFF);
}

uint8_t HostFake::attr(int row, int column) const
{
    return grid_.cell(row, column).attribute;
}

uint16_t HostFake::displayed_segment() const
{
    // Both bits must be set for the monochrome segment; 0x20 alone still gives colour.
    return (equipment_ & 0x30) == 0x30 ? MONO_SEGMENT : COLOUR_SEGMENT;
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
    // Any answer but 1Ah means the call is not supported, and active_code is left as it was.
    if (!vga_)
        return 0x12;
    active_code = 8;
    return 0x1A;
}

bool HostFake::vertical_retrace()
{
    // Flips on each call, so that a loop waiting for the retrace to begin or to end finishes at
    // once.
    retrace_ = !retrace_;
    return retrace_;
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
    // The bottom row is kept from the first time only, before the abort key can make the editor
    // change it.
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
        // Malformed input is skipped without queueing anything; decode_utf8 moves i, which is why
        // the loop has no step of its own.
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
    // A waiting mouse report counts as input here, though read_byte would pass over it.
    if (input_.empty())
        starve();
}

int HostFake::mouse_reset(int& buttons)
{
    buttons = mouse_buttons_;
    return mouse_status_;
}

void HostFake::mouse_vertical_range(int, int high)
{
    mouse_range_high_ = high;
}
