#include "support/scripted_keys.h"

KeyScript& key_script()
{
    static KeyScript s;
    return s;
}

namespace scripted {

int get_char()
{
    KeyScript& s = key_script();
    if (s.bytes.empty()) {
        s.starved = true;
        return 0x07;   // the abort key, so a waiting prompt gives up
    }
    int c = s.bytes.front();
    s.bytes.pop_front();
    return c;
}

void beep() { ++key_script().beeps; }
void put_char(int c) { key_script().put += static_cast<char>(c); }
void nothing() {}
void move(int, int) {}

} // namespace scripted

void raw_bytes(KeyCode key, std::vector<int>& out)
{
    // ^X and ESC prefixes are typed as keys of their own.
    if (key & CTLX_FLAG) {
        out.push_back(0x18);
        key &= ~CTLX_FLAG;
    }
    if (key & META_FLAG) {
        out.push_back(0x1B);
        key &= ~META_FLAG;
    }
    int flags = key & 0xFF00;
    int ch = key & 0xFF;
    if (flags == 0) {
        out.push_back(ch);
    } else if (flags == CONTROL_FLAG && ch > 0x40 && ch < 0x60) {
        out.push_back(ch - 0x40);
    } else {
        out.push_back(0);
        out.push_back(flags >> 8);
        out.push_back(ch);
    }
}
