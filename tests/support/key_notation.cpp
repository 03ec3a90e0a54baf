/*
 * Translates written key names into the bytes, scan codes and mouse events queued in the fake
 * host. push first strips the prefixes into flags, then tries mouse, function, control and plain
 * keys in that order. Keys that need a scan code are found by scan_code_for_key, which searches
 * the editor's own scan code mapping backwards. The pressed buttons are kept between calls, so a
 * press and its release may come from separate strings.
 */
#include "support/key_notation.h"

#include "base/key_code.h"
#include "screen/terminal_driver.h"

int scan_code_for_key(int code)
{
    // The lowest matching scan code wins. Code 3 is passed over here; push sends it directly for
    // ^@.
    for (int scan = 1; scan < 256; ++scan)
        if (scan_code_to_key(scan) == code && scan != 3)
            return scan;
    return -1;
}

namespace {

bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

} // namespace

bool KeyTyper::push(HostFake& host, std::string_view keys, std::string& error)
{
    while (!keys.empty()) {
        int flags = 0;
        bool meta = false;
        // Prefixes, outermost first.
        for (;;) {
            if (starts(keys, "M-") && keys.size() > 2) {
                meta = true;
                keys.remove_prefix(2);
            } else if (starts(keys, "A-") && keys.size() > 2) {
                flags |= ALT_FLAG;
                keys.remove_prefix(2);
            } else if (starts(keys, "S-") && keys.size() > 2) {
                flags |= SHIFT_FLAG;
                keys.remove_prefix(2);
            } else if (starts(keys, "^FN") && keys.size() > 3) {
                // Only the caret is removed, leaving "FNB" of "^FNB" for the function key branch.
                // A bare "^FN" is too short to match and is typed as ^F and then N.
                flags |= CONTROL_FLAG;
                keys.remove_prefix(1);
            } else {
                break;
            }
        }
        if (meta)
            host.push_byte(0x1B);
        if (starts(keys, "MS") && keys.size() > 2) {
            char e = keys[2];
            int k = 0;
            uint8_t shift = 0;
            if (e >= 'a' && e <= 'f') {
                k = e - 'a';
            } else if (e >= 'A' && e <= 'F') {
                k = e - 'A';
                shift = 0x01;
            } else if (e >= 1 && e <= 6) {
                k = e - 1;
                shift = 0x04;
            } else {
                error = "unknown mouse event " + std::string(keys.substr(0, 3));
                return false;
            }
            static constexpr int kButton[] = {1, 4, 2};
            // Events come in pairs, even for press and odd for release. For 'd', k is 3, so 3 / 2
            // picks bit 4 and the odd k clears it; 'c' would set it.
            const int bit = kButton[k / 2];
            buttons_ = (k % 2 == 0) ? (buttons_ | bit) : (buttons_ & ~bit);
            host.push_mouse(buttons_, row_, column_, shift);
            keys.remove_prefix(3);
            continue;
        }
        if (starts(keys, "FN") && keys.size() > 2) {
            // The cast keeps a character above 0x7F from turning negative and setting flag bits.
            int code = flags | FUNCTION_FLAG | static_cast<unsigned char>(keys[2]);
            int scan = scan_code_for_key(code);
            if (scan < 0) {
                error = "no PC key for " + std::string(keys.substr(0, 3));
                return false;
            }
            host.push_scan(static_cast<uint8_t>(scan));
            keys.remove_prefix(3);
            continue;
        }
        if (keys[0] == '^' && keys.size() > 1) {
            char c = keys[1];
            keys.remove_prefix(2);
            if (flags & SHIFT_FLAG) {
                int scan = scan_code_for_key(flags | CONTROL_FLAG | (c & ~0x20));
                if (scan < 0) {
                    error = "no PC key for S-^" + std::string(1, c);
                    return false;
                }
                host.push_scan(static_cast<uint8_t>(scan));
            } else if (c == '@') {
                // The mask below would turn '@' into 0, the byte that introduces an extended key,
                // so it is sent as a scan code instead.
                host.push_scan(3);
            } else if (c == '?') {
                host.push_byte(0x7F);
            } else {
                // Keeps the low five bits, so X (0x58) and x (0x78) both give 0x18.
                host.push_byte(static_cast<uint8_t>(c & 0x1F));
            }
            continue;
        }
        auto c = static_cast<unsigned char>(keys[0]);
        keys.remove_prefix(1);
        if (flags & ALT_FLAG) {
            // Letters are looked up as capitals, so "A-l" and "A-L" find the same key.
            int ch = (c >= 'a' && c <= 'z') ? c - 0x20 : c;
            int scan = scan_code_for_key(ALT_FLAG | ch);
            if (scan < 0) {
                error = "no PC key for A-" + std::string(1, static_cast<char>(c));
                return false;
            }
            host.push_scan(static_cast<uint8_t>(scan));
            continue;
        }
        host.push_byte(c);
    }
    return true;
}
