/*
 * Terminal bytes collect in pending_, and feed() has decode_one() take one item at a time off the
 * front: a paste, an escape sequence, a UTF-8 character or a plain byte. Each decoder either
 * consumes what it settled and returns true, or leaves pending_ alone and returns false, so an
 * item split across reads is tried again from its start. Finished keys and mouse states queue in
 * out_ until take(). The paste flag and the held mouse buttons live on between reads, and flush()
 * settles whatever is still pending when no more bytes come.
 */
#include "platform/key_decoder.h"
#include "platform/input_queue.h"

#include <array>
#include <vector>

namespace {

constexpr uint8_t ESC = 0x1B;
// Bounds how far decode_csi looks for a final byte, counted from the Esc; without it a sequence
// that never ends would hold back every later key.
constexpr std::size_t MAX_SEQUENCE = 32;
constexpr std::string_view PASTE_END = "\x1b[201~";

// Scan codes of a PC key: plain (and with Shift), with Ctrl, with Alt.
struct KeyScans {
    uint8_t plain;
    uint8_t shifted;
    uint8_t ctrl;
    uint8_t alt;
};

// The values index kNamed, so both must keep the same order; K_F1 has no row there, as
// function_key computes those codes.
enum NamedKey { K_UP, K_DOWN, K_LEFT, K_RIGHT, K_HOME, K_END, K_PGUP, K_PGDN, K_INS, K_DEL, K_F1 };

constexpr KeyScans kNamed[] = {
    {72, 72, 141, 152},   // Up
    {80, 80, 145, 160},   // Down
    {75, 75, 115, 155},   // Left
    {77, 77, 116, 157},   // Right
    {71, 71, 119, 151},   // Home
    {79, 79, 117, 159},   // End
    {73, 73, 132, 153},   // PgUp
    {81, 81, 118, 161},   // PgDn
    {82, 82, 146, 162},   // Ins
    {83, 83, 147, 163},   // Del
};

// F1 to F10 run in blocks of ten codes, F11 and F12 in blocks of two: F5 with Shift is 84 + 4 =
// 88, F12 with Ctrl is 137 + 1 = 138.
KeyScans function_key(int n)  // 1..12
{
    if (n <= 10) {
        auto i = static_cast<uint8_t>(n - 1);
        return {static_cast<uint8_t>(59 + i), static_cast<uint8_t>(84 + i), static_cast<uint8_t>(94 + i),
                static_cast<uint8_t>(104 + i)};
    }
    auto i = static_cast<uint8_t>(n - 11);
    return {static_cast<uint8_t>(133 + i), static_cast<uint8_t>(135 + i), static_cast<uint8_t>(137 + i),
            static_cast<uint8_t>(139 + i)};
}

// m = 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta); Ctrl wins over Alt over Shift.
uint8_t with_modifiers(const KeyScans& k, int m)
{
    // The modifier is sent as one more than its bits, so 5 means bits 4, Ctrl; 0 and 1 both mean
    // no modifier.
    int bits = m > 1 ? m - 1 : 0;
    if (bits & 4)
        return k.ctrl;
    if (bits & (2 | 8))
        return k.alt;
    if (bits & 1)
        return k.shifted;
    return k.plain;
}

// Alt with a letter or digit: the PC's Alt scan codes.
int alt_scan(uint8_t c)
{
    // Each row holds neighbouring keys with consecutive scan codes, so the code is the row's first
    // plus the position: 'e' becomes 'E', index 2 of the first row, 16 + 2 = 18.
    static constexpr std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static constexpr int first[] = {16, 30, 44};
    if (c >= 'a' && c <= 'z')
        c = static_cast<uint8_t>(c - 0x20);
    for (int r = 0; r < 3; ++r) {
        std::size_t i = rows[r].find(static_cast<char>(c));
        if (i != std::string_view::npos)
            return first[r] + static_cast<int>(i);
    }
    if (c >= '1' && c <= '9')
        return 120 + (c - '1');
    if (c == '0')
        return 129;
    // No Alt code for this byte; the callers then treat the Esc as a key of its own.
    return -1;
}

// An omitted number is kept as -1 so that later ones hold their place: "1;5" gives {1, 5}, ";5"
// gives {-1, 5}, and empty text gives {-1}. Values stop at 100000, so a long run of digits cannot
// overflow the int.
std::vector<int> parameters(std::string_view text)
{
    std::vector<int> numbers;
    int value = -1;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            if (value > 100000)
                value = 100000;
        } else if (c == ';' || c == ':') {
            numbers.push_back(value);
            value = -1;
        }
    }
    numbers.push_back(value);
    return numbers;
}

int parameter(const std::vector<int>& numbers, std::size_t i, int fallback)
{
    return i < numbers.size() && numbers[i] >= 0 ? numbers[i] : fallback;
}

} // namespace

// U+1F600 becomes 0, 0xFE, 0x01, 0xF6, 0x00. The length is fixed, so a reader that has seen the
// scan code knows three more bytes belong to it.
std::array<uint8_t, 5> character_key_bytes(char32_t cp)
{
    return {0, scan::CHARACTER, static_cast<uint8_t>((cp >> 16) & 0xFF),
            static_cast<uint8_t>((cp >> 8) & 0xFF), static_cast<uint8_t>(cp & 0xFF)};
}

void KeyDecoder::feed(std::string_view bytes)
{
    pending_.append(bytes);
    while (!pending_.empty() && decode_one()) {
    }
}

// Call only when ready() is true: front() on an empty deque is undefined.
DecodedInput KeyDecoder::take()
{
    DecodedInput item = out_.front();
    out_.pop_front();
    return item;
}

void KeyDecoder::key(uint8_t b, bool pasted)
{
    out_.push_back({false, b, pasted, 0, 0, 0, 0});
}

void KeyDecoder::extended(uint8_t scan_code)
{
    key(0);
    key(scan_code);
}

void KeyDecoder::mouse(int code, int x, int y, bool release)
{
    if (code & 64) {
        // The wheel (64 up, 65 down; 66 and 67 are sideways, dropped): one
        // step in the wheel byte of a state, buttons as they are.
        if ((code & 3) > 1 || release)
            return;
        // The step is masked to one byte before it is shifted: up is -1, which becomes 0xFF00
        // above the button bits, and down becomes 0x0100.
        const int step = (code & 1) ? 1 : -1;
        out_.push_back({true, 0, false, buttons_ | ((step & 0xFF) << MOUSE_WHEEL_SHIFT),
                        x > 0 ? x - 1 : 0, y > 0 ? y - 1 : 0, 0});
        return;
    }
    // The terminal numbers the buttons left, middle, right, while the PC's bits are 1 left, 2
    // right, 4 middle. The last entry is "no button", which legacy reports use for a release.
    static constexpr int kBit[] = {1, 4, 2, 0};
    const int bit = kBit[code & 3];
    // Bit 32 marks movement, which reports a new position but leaves the held buttons alone. A
    // release without a named button clears all of them.
    if (!(code & 32)) {
        if (release || bit == 0)
            buttons_ = bit == 0 ? 0 : buttons_ & ~bit;
        else
            buttons_ |= bit;
    }
    uint8_t shift = 0;
    if (code & 4)
        shift |= 0x01;
    if (code & 8)
        shift |= 0x08;
    if (code & 16)
        shift |= 0x04;
    out_.push_back({true, 0, false, buttons_, x > 0 ? x - 1 : 0, y > 0 ? y - 1 : 0, shift});
}

bool KeyDecoder::decode_one()
{
    // Tested first, so that escape sequences and control bytes inside a paste stay text instead of
    // becoming keys.
    if (paste_)
        return decode_paste();
    auto c = static_cast<uint8_t>(pending_[0]);
    if (c == ESC)
        return decode_escape();
    if (c >= 0x80)
        return decode_utf8();
    consume(1);
    // A bare 0 would read as the first half of an extended key, so it is sent as one with a scan
    // code of its own.
    if (c == 0)
        extended(scan::CTRL_AT);
    else if (c == 0x7F)
        key(0x08);  // the PC's Backspace
    else
        key(c);
    return true;
}

bool KeyDecoder::decode_paste()
{
    auto c = static_cast<uint8_t>(pending_[0]);
    if (c == ESC) {
        std::string_view p = pending_;
        if (p.substr(0, PASTE_END.size()) == PASTE_END) {
            consume(PASTE_END.size());
            paste_ = false;
            return true;
        }
        if (p.size() < PASTE_END.size() && PASTE_END.substr(0, p.size()) == p)
            return false;  // the end marker may be split across reads
        // Any other Esc is pasted text; only this byte is taken, and what follows it is decoded as
        // paste in the next round.
        consume(1);
        key(ESC, true);
        return true;
    }
    if (c >= 0x80)
        return decode_utf8();
    consume(1);
    key(c == '\n' ? '\r' : c, true);
    return true;
}

bool KeyDecoder::decode_utf8()
{
    std::size_t i = 0;
    int32_t cp = ::decode_utf8(pending_, i);
    // -2 is taken as a character whose remaining bytes have not come yet, so it stays pending.
    if (cp == -2)
        return false;
    if (cp < 0 && paste_) {
        // Pasted text is kept whole: a byte that begins no character goes
        // on as a byte of its own, as the file reader keeps one, and the
        // buffer it reaches says so.
        key(static_cast<uint8_t>(pending_[0]), true);
        consume(i);
        return true;
    }
    consume(i);
    if (cp < 0)
        return true;  // malformed typing: dropped
    // The character goes on as itself: the editor decides what a buffer
    // makes of it, and no transliteration may touch it.
    for (uint8_t b : character_key_bytes(static_cast<char32_t>(cp)))
        key(b, paste_);
    return true;
}

bool KeyDecoder::take_refused(int32_t& code)
{
    if (refused_.empty())
        return false;
    code = refused_.front();
    refused_.pop_front();
    return true;
}

// Here pending_ begins with Esc. A second byte is needed to tell a CSI or SS3 sequence from an Alt
// key or a lone Esc; until it comes, the Esc waits for feed() or flush().
bool KeyDecoder::decode_escape()
{
    if (pending_.size() < 2)
        return false;
    auto c = static_cast<uint8_t>(pending_[1]);
    if (c == '[')
        return decode_csi(2);
    if (c == 'O') {
        if (pending_.size() < 3)
            return false;
        // Some terminals put a modifier number between the O and the final letter: Esc O 5 P is
        // Ctrl-F1. With no digits the modifier falls back to 1, the plain key.
        std::size_t end = 2;
        while (end < pending_.size() && pending_[end] >= '0' && pending_[end] <= '9' && end < 8)
            ++end;
        if (end >= pending_.size())
            return false;
        const char f = pending_[end];
        const int m = parameter(parameters(pending_.substr(2, end - 2)), 0, 1);
        consume(end + 1);
        static constexpr std::string_view kSs3Keys = "ABCDHFPQRS";
        static constexpr int kSs3Named[] = {K_UP, K_DOWN, K_RIGHT, K_LEFT, K_HOME, K_END};
        std::size_t k = kSs3Keys.find(f);
        if (k == std::string_view::npos)
            return true;
        // The first six letters of kSs3Keys match kSs3Named by position; P to S sit at 6 to 9, and
        // subtracting 5 makes them F1 to F4.
        extended(k < 6 ? with_modifiers(kNamed[kSs3Named[k]], m)
                       : with_modifiers(function_key(static_cast<int>(k) - 5), m));
        return true;
    }
    if (c == ESC || c < 0x20 || c >= 0x80) {
        // Esc, then the key that follows on its own.
        consume(1);
        key(ESC);
        return true;
    }
    // Esc and a letter or digit that came together are an Alt key; other characters, such as ';',
    // follow the Esc as keys of their own.
    int s = alt_scan(c);
    if (s < 0) {
        consume(1);
        key(ESC);
        return true;
    }
    consume(2);
    extended(static_cast<uint8_t>(s));
    return true;
}

bool KeyDecoder::decode_csi(std::size_t start)
{
    // Legacy mouse: CSI M and three bytes offset by 32.
    if (pending_.size() > start && pending_[start] == 'M') {
        // These three bytes are raw and have to be taken with the M, which would otherwise pass
        // for a final byte and leave them behind as typed keys.
        if (pending_.size() < start + 4)
            return false;
        int b = static_cast<uint8_t>(pending_[start + 1]) - 32;
        int x = static_cast<uint8_t>(pending_[start + 2]) - 32;
        int y = static_cast<uint8_t>(pending_[start + 3]) - 32;
        consume(start + 4);
        if (b >= 0)
            mouse(b, x, y, (b & 3) == 3);
        return true;
    }
    std::size_t i = start;
    while (i < pending_.size()) {
        auto c = static_cast<uint8_t>(pending_[i]);
        if (c >= 0x40 && c <= 0x7E)
            break;
        if (c < 0x20 || c > 0x3F || i >= MAX_SEQUENCE) {
            // Not a sequence after all: drop what was read, keep the rest.
            consume(i);
            return true;
        }
        ++i;
    }
    if (i >= pending_.size())
        return false;
    const std::string body = pending_.substr(start, i - start);
    const char f = pending_[i];
    consume(i + 1);
    if (!body.empty() && body[0] == '<') {
        if (f == 'M' || f == 'm') {
            std::vector<int> n = parameters(body.substr(1));
            // All three numbers must be present: "<0;10;5M" presses the left button at column 9,
            // row 4, and the same with a final 'm' releases it.
            if (n.size() == 3 && n[0] >= 0 && n[1] >= 0 && n[2] >= 0)
                mouse(n[0], n[1], n[2], f == 'm');
        }
        return true;
    }
    if (!body.empty() && (body[0] < '0' || body[0] > ';'))
        return true;  // private or unknown forms are dropped
    std::vector<int> n = parameters(body);
    // The modifier is the second number: in CSI 1;5A it is 5, so Ctrl-Up gives 141, while CSI A
    // has none and gives the plain 72.
    const int m = parameter(n, 1, 1);
    switch (f) {
    case 'A': extended(with_modifiers(kNamed[K_UP], m)); break;
    case 'B': extended(with_modifiers(kNamed[K_DOWN], m)); break;
    case 'C': extended(with_modifiers(kNamed[K_RIGHT], m)); break;
    case 'D': extended(with_modifiers(kNamed[K_LEFT], m)); break;
    case 'H': extended(with_modifiers(kNamed[K_HOME], m)); break;
    case 'F': extended(with_modifiers(kNamed[K_END], m)); break;
    case 'P': case 'Q': case 'R': case 'S':
        extended(with_modifiers(function_key(f - 'P' + 1), m));
        break;
    case 'Z': extended(scan::SHIFT_TAB); break;
    case '~': {
        const int code = parameter(n, 0, 0);
        int named = -1;
        int fkey = 0;
        switch (code) {
        case 1: case 7: named = K_HOME; break;
        case 4: case 8: named = K_END; break;
        case 2: named = K_INS; break;
        case 3: named = K_DEL; break;
        case 5: named = K_PGUP; break;
        case 6: named = K_PGDN; break;
        // The numbering skips 16 and 22, hence three offsets: 15 is F5, 17 is F6, 21 is F10 and 23
        // is F11.
        case 11: case 12: case 13: case 14: case 15: fkey = code - 10; break;
        case 17: case 18: case 19: case 20: case 21: fkey = code - 11; break;
        case 23: case 24: fkey = code - 12; break;
        // Produces no key; feed() goes on with the next byte, which decode_one() now hands to
        // decode_paste().
        case 200: paste_ = true; return true;
        default: return true;
        }
        extended(named >= 0 ? with_modifiers(kNamed[named], m) : with_modifiers(function_key(fkey), m));
        break;
    }
    default:
        break;
    }
    return true;
}

void KeyDecoder::flush()
{
    if (paste_) {
        // What can be left here is the start of an end marker or of a UTF-8 character; it is kept
        // as pasted bytes, not lost.
        for (char c : pending_)
            key(static_cast<uint8_t>(c), true);
        pending_.clear();
        paste_ = false;
        return;
    }
    if (pending_.empty())
        return;
    if (static_cast<uint8_t>(pending_[0]) == ESC) {
        // Esc O and Esc [ could each have begun a longer sequence, so they are settled only here:
        // the first is Alt-O, the second two keys, since '[' has no Alt code.
        if (pending_.size() == 1) {
            key(ESC);
        } else if (pending_.size() == 2 && alt_scan(static_cast<uint8_t>(pending_[1])) >= 0) {
            extended(static_cast<uint8_t>(alt_scan(static_cast<uint8_t>(pending_[1]))));  // Alt-O
        } else if (pending_.size() == 2 && pending_[1] == '[') {
            key(ESC);
            key('[');
        }
    }
    pending_.clear();  // an unfinished sequence or character is dropped
}
