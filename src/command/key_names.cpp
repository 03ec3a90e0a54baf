/*
 * Converts key codes to readable names and back. key_name writes the prefix of each set flag and
 * then the low byte; parse_key_name strips the same prefixes in the same order and folds the case
 * of meta and ctlx keys. Changing the order in one table without the other would break names with
 * several prefixes.
 */
#include "command/key_names.h"

#include <cstring>

#include "base/utf8.h"
#include "edit/key_case.h"
#include "edit/case_tables.h"

namespace {

// The prefixes of a key name, in the order they are written.
struct Prefix {
    KeyCode flag;
    const char* text;
};
constexpr Prefix kNamePrefixes[] = {
    {CTLX_FLAG, "^X"}, {ALT_FLAG, "A-"}, {SHIFT_FLAG, "S-"}, {MOUSE_FLAG, "MS"},
    {META_FLAG, "M-"}, {FUNCTION_FLAG, "FN"}, {CONTROL_FLAG, "^"},
};

// The optional prefixes after "^X", in the only order they are accepted.
constexpr Prefix kParsePrefixes[] = {
    {ALT_FLAG, "A-"}, {SHIFT_FLAG, "S-"}, {MOUSE_FLAG, "MS"}, {META_FLAG, "M-"},
    {FUNCTION_FLAG, "FN"},
};

} // namespace

void key_name(KeyCode code, char* text)
{
    char* out = text;
    if (is_character_key(code)) {
        unsigned char bytes[4];
        int n = utf8_encode(static_cast<int32_t>(key_character(code)), bytes);
        for (int i = 0; i < n; ++i)
            *out++ = static_cast<char>(bytes[i]);
        *out = '\0';
        return;
    }
    for (const Prefix& p : kNamePrefixes) {
        if (code & p.flag) {
            for (const char* s = p.text; *s; ++s)
                *out++ = *s;
        }
    }
    *out++ = static_cast<char>(code & 0xFF);
    *out = '\0';
}

KeyCode parse_key_name(const char* text)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    KeyCode flags = 0;
    // A bare ^X must stay the control key X, so it counts as a prefix only with something after
    // it: ^X^F gives 0x0546.
    if (s[0] == '^' && s[1] == 'X' && s[2] != '\0') {
        flags |= CTLX_FLAG;
        s += 2;
    }
    for (const Prefix& p : kParsePrefixes) {
        if (s[0] == static_cast<unsigned char>(p.text[0]) &&
            s[1] == static_cast<unsigned char>(p.text[1])) {
            flags |= p.flag;
            s += 2;
        }
    }
    int c = s[0];
    // A lone ^ is the caret key itself.
    if (c == '^' && s[1] != '\0') {
        flags |= CONTROL_FLAG;
        c = key_upper(s[1]);
    }
    if (c < 0x20) {
        flags |= CONTROL_FLAG;
        c += 0x40;
    }
    // M-x and M-X are thus one key; after A-, S-, MS or FN this folding is left out.
    if (!(flags & (ALT_FLAG | SHIFT_FLAG | MOUSE_FLAG | FUNCTION_FLAG)) &&
        (flags & (META_FLAG | CTLX_FLAG)))
        c = key_upper(c);
    return flags | (c & 0xFF);
}
