#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/font_map.h"

// PC scan codes the decoder produces.
namespace scan {
constexpr uint8_t CTRL_AT = 3;
constexpr uint8_t SHIFT_TAB = 15;
constexpr uint8_t F1 = 59;
constexpr uint8_t HOME = 71;
constexpr uint8_t UP = 72;
constexpr uint8_t PAGE_UP = 73;
constexpr uint8_t LEFT = 75;
constexpr uint8_t RIGHT = 77;
constexpr uint8_t END = 79;
constexpr uint8_t DOWN = 80;
constexpr uint8_t PAGE_DOWN = 81;
constexpr uint8_t INSERT = 82;
constexpr uint8_t DELETE = 83;
constexpr uint8_t SHIFT_F1 = 84;
constexpr uint8_t CTRL_F1 = 94;
constexpr uint8_t ALT_F1 = 104;
constexpr uint8_t CTRL_LEFT = 115;
constexpr uint8_t CTRL_RIGHT = 116;
constexpr uint8_t CTRL_END = 117;
constexpr uint8_t CTRL_PAGE_DOWN = 118;
constexpr uint8_t CTRL_HOME = 119;
constexpr uint8_t ALT_1 = 120;
constexpr uint8_t CTRL_PAGE_UP = 132;
constexpr uint8_t F11 = 133;
// Not a PC key: a character that arrived as itself; its code point follows
// in three bytes, high first.
constexpr uint8_t CHARACTER = 0xFE;
} // namespace scan

// The keyboard bytes of a character that arrived as itself: 0, the
// CHARACTER scan code and the code point in three bytes.
std::array<uint8_t, 5> character_key_bytes(char32_t cp);

// One piece of decoded input: a keyboard byte as DOS function 07h gives it
// (an extended key is two of them, 0 then the scan code), or the mouse's
// new state.
struct DecodedInput {
    bool is_mouse;
    uint8_t byte;
    bool pasted;    // part of a bracketed paste: to be inserted as it is
                    // (a byte 0x80 or above: one that was not UTF-8)
    int buttons;    // mouse: 1 left, 2 right, 4 middle
    int column;     // mouse: cell, from 0
    int row;
    uint8_t shift;  // mouse: keyboard shift flags (1 shift, 4 ctrl, 8 alt)
    bool operator==(const DecodedInput&) const = default;
};

// Turns the bytes a terminal sends (VT/xterm keys, SS3, SGR and legacy
// mouse reports, bracketed paste, UTF-8) into PC keyboard bytes and mouse
// states. Pure: the host feeds bytes and calls flush() when its Esc timer
// runs out, so tests need no clock.
class KeyDecoder {
public:
    KeyDecoder() = default;
    // Decoding yields code points; which of them have a byte is the host's
    // question, so the font map is not kept.
    explicit KeyDecoder(const FontMap&) {}

    void feed(std::string_view bytes);
    // An unfinished sequence waits for more bytes or for flush().
    bool has_prefix() const { return !pending_.empty(); }
    // Inside a bracketed paste (the host waits longer before flushing).
    bool in_paste() const { return paste_; }
    // The timer ran out: a lone Esc is the Esc key, an unfinished sequence
    // is dropped, an unterminated paste ends.
    void flush();
    bool ready() const { return !out_.empty(); }
    DecodedInput take();
    // A character that arrived (typed or pasted) with no code-page byte: it
    // is not turned into a key, and the editor says so. False when none.
    bool take_refused(int32_t& code);

private:
    // Decodes one item at the start of pending_; false when it needs more.
    bool decode_one();
    bool decode_paste();
    bool decode_escape();
    bool decode_csi(std::size_t start);
    bool decode_utf8();
    void key(uint8_t b, bool pasted = false);
    void extended(uint8_t scan_code);
    void mouse(int button_code, int x, int y, bool release);
    void consume(std::size_t n) { pending_.erase(0, n); }

    std::string pending_;
    std::deque<DecodedInput> out_;
    std::deque<int32_t> refused_;
    bool paste_ = false;
    int buttons_ = 0;
};
