#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/font_map.h"
#include "platform/grid_host.h"
#include "platform/input_queue.h"

struct CellPosition {
    int row;
    int column;
};

// A scripted PC for tests: input bytes, keys and mouse events go in, cells,
// cursor and calls come out. No terminal is needed. When the editor wants
// input that the script does not hold, the fake hands it the abort key (^G)
// and remembers that it starved, so a test fails instead of hanging.
class HostFake : public GridHost {
public:
    HostFake(int rows, int columns);
    ~HostFake() override;

    // Script: keyboard bytes, extended keys (0, scan code), mouse states
    // (buttons, cell position, shift flags).
    void push_bytes(std::string_view bytes);
    void push_byte(uint8_t b) { input_.push_byte(b); }
    // Bytes of a bracketed paste.
    void push_paste(std::string_view bytes);
    void push_scan(uint8_t scan_code);
    // A character arriving as itself, as the terminal host hands it on
    // (a system keyboard's Ethiopic, pasted text when pasted).
    void push_character(char32_t cp, bool pasted = false);
    // Each character of UTF-8 text that way (ASCII as its plain byte).
    void push_utf8(std::string_view text, bool pasted = false);
    void push_mouse(int buttons, int row, int column, uint8_t shift = 0);
    // Terminal bytes instead: what a terminal sends, decoded and timed as
    // the terminal host does, on a clock of the test's own. Bytes arrive at
    // their time; a wait for input moves the clock on to the next arrival
    // (or to the end of the decoder's wait), a look takes what has arrived.
    void use_terminal_bytes(const FontMap& map);
    void arrive(int64_t at_ms, std::string_view bytes);
    void advance_clock(int ms) { now_ms_ += ms; }
    int64_t clock_ms() const { return now_ms_; }
    // Nothing more to come: every arrival read, decoded and taken.
    bool terminal_bytes_done() const;
    bool input_empty() const { return input_.empty(); }
    std::size_t input_size() const { return input_.size(); }
    void clear_input() { input_.clear(); }

    // The machine: equipment word, adapters, mouse driver, shift keys.
    void set_equipment(uint16_t word);
    void set_ega(bool present) { ega_ = present; }
    void set_vga(bool present) { vga_ = present; }
    void set_mouse(bool vector, int status, int buttons);
    void set_shift_flags(uint8_t flags) { shift_ = flags; }
    void set_screen_size(int rows, int columns);
    void signal_resize() { resized_ = true; }
    void signal_terminate(int signal) { terminate_ = signal; }
    // A character arrives that the terminal host found no code-page byte for.
    void push_refused(int32_t code) { refused_.push_back(code); }

    // What the editor did.
    // Row text: a character below U+0100 as the byte it is (through map
    // when one is given, for code-page text drawn byte for byte), any other
    // as UTF-8.
    std::string row_text(int row, const FontMap* map = nullptr) const;
    // Row text exactly as the terminal would show it, in UTF-8.
    std::string row_utf8(int row) const { return grid_.row_utf8(row); }
    const ScreenCell& cell_at(int row, int column) const { return grid_.cell(row, column); }
    uint8_t character(int row, int column) const;
    uint8_t attr(int row, int column) const;
    // The cell's STYLE_* bits (underline).
    uint8_t style(int row, int column) const;
    CellPosition cursor() const { return {grid_.cursor_row(), grid_.cursor_column()}; }
    int beeps() const { return beeps_; }
    bool starved() const { return starved_; }
    // The bottom row as it was when the fake first starved (a prompt waiting).
    const std::string& bottom_when_starved() const { return bottom_when_starved_; }
    void clear_starved() { starved_ = false; }
    int presents() const { return presents_; }
    // Control strings sent to the terminal (the clipboard's), in order.
    const std::vector<std::string>& controls() const { return controls_; }
    const std::vector<int>& video_modes() const { return video_modes_; }
    int font_loads() const { return font_loads_; }
    int stray_writes() const { return stray_writes_; }
    uint16_t displayed_segment() const;
    bool break_checking() const { return break_checking_; }
    bool mouse_shown() const { return mouse_shown_ > 0; }
    int mouse_range_high() const { return mouse_range_high_; }
    CellPosition mouse_position() const { return {mouse_.y / 8, mouse_.x / 8}; }
    int rows() const { return grid_.rows(); }
    int columns() const { return grid_.columns(); }
    // All rows as text, one per line, for failure reports.
    std::string screen_text(const FontMap* map = nullptr) const;

    // Host.
    void set_video_mode(int mode) override;
    void load_8x8_font() override { ++font_loads_; }
    uint16_t equipment_list() override { return equipment_; }
    uint16_t ega_information(uint16_t preset) override;
    int display_combination(int& active_code) override;
    bool vertical_retrace() override;
    bool take_resize() override;
    void present() override { ++presents_; }
    bool send_control(const std::string& text) override
    {
        controls_.push_back(text);
        return true;
    }
    bool key_waiting() override;
    void take_typeahead() override;
    int read_byte() override;
    bool last_byte_pasted() override { return last_pasted_; }
    void console_output(uint8_t c) override;
    void set_break_checking(bool on) override { break_checking_ = on; }
    void wait_for_input() override;
    // Returns at once, after telling the test how long the editor asked to
    // wait (a test clock can move on by it); with terminal bytes the fake's
    // own clock moves as the terminal host's poll would.
    void wait_for_input_ms(int timeout_ms) override;
    const std::vector<int>& waits() const { return waits_; }
    void set_on_wait(void (*on_wait)(int timeout_ms)) { on_wait_ = on_wait; }
    int take_terminate() override;
    int32_t take_refused_character() override
    {
        if (refused_.empty())
            return -1;
        int32_t code = refused_.front();
        refused_.pop_front();
        return code;
    }
    bool mouse_vector_present() override { return mouse_vector_; }
    int mouse_reset(int& buttons) override;
    void mouse_show() override { ++mouse_shown_; }
    void mouse_hide() override { --mouse_shown_; }
    void mouse_vertical_range(int low, int high) override;
    void mouse_text_cursor(uint16_t, uint16_t) override {}

protected:
    void bell() override { ++beeps_; }
    void stray_write() override { ++stray_writes_; }

private:
    void starve();
    struct TerminalBytes;
    // The terminal's bytes that have arrived by now go to the decoder.
    void take_terminal_bytes();
    // Waits as the terminal host's poll does, for at most limit ms (-1 for
    // ever); false when nothing could ever come.
    bool wait_terminal(int limit);

    std::unique_ptr<TerminalBytes> terminal_;
    int64_t now_ms_ = 0;

    std::vector<int> waits_;
    void (*on_wait_)(int) = nullptr;
    uint16_t equipment_ = 0x0020;  // 80x25 colour
    bool ega_ = false;
    bool vga_ = false;
    bool mouse_vector_ = false;
    int mouse_status_ = 0;
    int mouse_buttons_ = 2;
    int mouse_shown_ = 0;
    int mouse_range_high_ = -1;
    bool retrace_ = false;
    bool resized_ = false;
    int terminate_ = 0;
    std::deque<int32_t> refused_;
    bool starved_ = false;
    std::string bottom_when_starved_;
    bool last_pasted_ = false;
    bool break_checking_ = true;
    int beeps_ = 0;
    int presents_ = 0;
    std::vector<std::string> controls_;
    int font_loads_ = 0;
    int stray_writes_ = 0;
    std::vector<int> video_modes_;
};
