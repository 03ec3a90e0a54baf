// Turning the raw key stream into KeyCodes.
#include "command/prompt.h"

#include "command/commands.h"
#include "edit/key_case.h"
#include "command/key_table.h"
#include "edit/case_tables.h"
#include "command/command_state.h"
#include "edit/mouse_commands.h"

namespace {
CommandState& state() { return g_command; }
} // namespace

KeyCode complete_key(int c)
{
    // A zero byte announces a longer sequence whose next byte is a prefix. Each branch must read
    // exactly the bytes that belong to it, or the rest would be taken as keys.
    if (c == 0) {
        int prefix = get_raw_key();
        if (prefix == RAW_CHARACTER || prefix == RAW_PASTED_CHARACTER) {
            char32_t cp = 0;
            // The code point comes high byte first: 0x00, 0x12, 0x08 make 0x1208.
            for (int i = 0; i < 3; ++i)
                cp = (cp << 8) | static_cast<char32_t>(get_raw_key() & 0xFF);
            state().character_pasted = prefix == RAW_PASTED_CHARACTER;
            if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp < 0x80)
                return char_to_key(0x07);  // not a character: taken as the abort key
            return character_key(cp);
        }
        // A mouse key carries its column and row before the key byte, so they are read first.
        if (prefix & (MOUSE_FLAG >> 8)) {
            int column = get_raw_key();
            int row = get_raw_key();
            set_mouse_position(column, row);
        }
        // The prefix becomes the high byte: 0x08 followed by '1' gives 0x0831, FUNCTION_FLAG with
        // '1'.
        c = (get_raw_key() & 0xFF) | ((prefix & 0xFF) << 8);
    }
    // 0x18 becomes 0x0158, which is ^X.
    if ((c & 0xFF) < 0x20)
        c = (c + 0x40) | CONTROL_FLAG;
    return c;
}

KeyCode next_key() { return complete_key(get_raw_key()); }

KeyCode get_command_key()
{
    KeyCode c = get_key();
    if (is_character_key(c))
        return c;
    const KeyBinding* b = find_binding(c);
    if (b && b->kind == BINDING_COMMAND && (b->command == meta_prefix || b->command == ctlx_prefix)) {
        KeyCode flag = b->command == meta_prefix ? META_FLAG : CTLX_FLAG;
        KeyCode k = get_key();
        // The flags of the second key are kept and the prefix is added: ^X ^F gives 0x0546.
        return (k & ~0xFF) | key_upper(k & 0xFF) | flag;
    }
    return c;
}

int key_to_char(KeyCode k)
{
    if (is_character_key(k))
        return k;
    // Undoes char_to_key by clearing 0x40 along with the flag: 0x0158 becomes 0x18.
    if (k & CONTROL_FLAG)
        k &= ~(CONTROL_FLAG | 0x40);
    if (k & FUNCTION_FLAG)
        k &= 0xFF;
    return k;
}

KeyCode char_to_key(int c)
{
    if (c >= 0 && c < 0x20)
        return CONTROL_FLAG | (c + 0x40);
    return c;
}

int last_key() { return state().last_key; }
void set_last_key(int key) { state().last_key = key; }
