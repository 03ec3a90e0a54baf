/*
 * Feeds the editor scripted input on a clock of its own and keeps what the editor did for the test
 * to check. Pushed bytes, scan codes and mouse states go straight into one queue, while terminal
 * bytes wait in a timed list until the clock reaches them, then pass through timing and decoder
 * into that queue. Waiting moves the clock instead of sleeping. Call use_terminal_bytes before
 * arrive, which needs the state it creates.
 */
#include "support/host_fake.h"

#include <algorithm>
#include <iterator>

#include "platform/input_timing.h"
#include "platform/key_decoder.h"

namespace {

constexpr uint8_t ABORT_KEY = 0x07;  // ^G

} // namespace

// The decoder is built from the map copied here and the timing from that decoder, so the fields
// must stay in this order: members are initialised as declared.
struct HostFake::TerminalBytes {
    explicit TerminalBytes(const FontMap& m) : map(m), decoder(map), timing(decoder) {}
    FontMap map;
    KeyDecoder decoder;
    InputTiming timing;
    std::deque<std::pair<int64_t, std::string>> arrivals;  // in time order
};

HostFake::HostFake(int rows, int columns)
    : GridHost(rows, columns)
{
}

// Defined here because unique_ptr needs the complete TerminalBytes to delete it.
HostFake::~HostFake() = default;

void HostFake::use_terminal_bytes(const FontMap& map)
{
    terminal_ = std::make_unique<TerminalBytes>(map);
}

void HostFake::arrive(int64_t at_ms, std::string_view bytes)
{
    auto& a = terminal_->arrivals;
    auto at = a.end();
    // Searching from the back keeps equal times in call order: with arrivals at 10 and 20, a new
    // 20 goes last and a 15 between them.
    while (at != a.begin() && std::prev(at)->first > at_ms)
        --at;
    a.insert(at, {at_ms, std::string(bytes)});
}

bool HostFake::terminal_bytes_done() const
{
    return !terminal_ || (terminal_->arrivals.empty() && !terminal_->decoder.has_prefix() &&
                          !terminal_->decoder.in_paste() && !terminal_->decoder.ready() &&
                          input_.empty());
}

void HostFake::take_terminal_bytes()
{
    TerminalBytes& t = *terminal_;
    std::string bytes;
    // Everything due is joined into one read, so bytes split over several past arrivals reach the
    // timing together.
    while (!t.arrivals.empty() && t.arrivals.front().first <= now_ms_) {
        bytes += t.arrivals.front().second;
        t.arrivals.pop_front();
    }
    if (bytes.empty())
        t.timing.quiet(now_ms_);
    else
        t.timing.read(bytes, now_ms_);
    queue_decoded(t.decoder);
}

bool HostFake::wait_terminal(int limit)
{
    const auto& a = terminal_->arrivals;
    // With the clock at 100 and a limit of 50, an arrival at 130 moves it to 130, but one at 200
    // only lets it reach 150. The max keeps an overdue arrival from turning the clock back.
    if (!a.empty() && (limit < 0 || a.front().first <= now_ms_ + limit))
        now_ms_ = std::max(now_ms_, a.front().first);
    else if (limit >= 0)
        now_ms_ += limit;
    else
        return false;
    take_terminal_bytes();
    return true;
}

bool HostFake::key_waiting()
{
    if (terminal_ && !input_.byte_first())
        take_terminal_bytes();
    return input_.byte_first();
}

void HostFake::take_typeahead()
{
    if (terminal_)
        take_terminal_bytes();
}

void HostFake::set_equipment(uint16_t word)
{
    equipment_ = word;
    // Needs the new word stored first, since displayed_segment reads it.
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

uint8_t HostFake::style(int row, int column) const
{
    return grid_.cell(row, column).style;
}

uint16_t HostFake::displayed_segment() const
{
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
    if (!vga_)
        return 0x12;
    active_code = 8;
    return 0x1A;
}

bool HostFake::vertical_retrace()
{
    // Flips on every call, so a loop waiting for either state ends by its second look.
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
    // Keeps the row of the first starvation only, until clear_starved; the test must precede
    // setting the flag.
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
    // decode_utf8 moves i on, so the loop has no step of its own; a negative result is skipped.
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
    // One wait may decode to nothing or to mouse states alone, so this repeats until a byte is in
    // front or no wait can bring more.
    for (;;) {
        // Mouse states are invisible to the keyboard.
        while (input_.mouse_first())
            input_.pop();
        if (!input_.empty() || !terminal_ || !wait_terminal(terminal_->timing.wait_limit(now_ms_)))
            break;
    }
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

void HostFake::wait_for_input_ms(int timeout_ms)
{
    // Recorded and reported before the queue is tested: input pushed by the callback keeps the
    // clock where it is.
    waits_.push_back(timeout_ms);
    if (on_wait_)
        on_wait_(timeout_ms);
    if (terminal_ && input_.empty()) {
        // The shorter wait wins: a limit of 20 beats a timeout of 100, while -1 (no limit) leaves
        // the 100.
        int limit = terminal_->timing.wait_limit(now_ms_);
        (void)wait_terminal(limit >= 0 && limit < timeout_ms ? limit : timeout_ms);
    }
}

void HostFake::wait_for_input()
{
    if (input_.empty() && terminal_)
        (void)wait_terminal(terminal_->timing.wait_limit(now_ms_));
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
