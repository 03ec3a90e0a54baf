// Turning the raw key stream into KeyCodes.
#include "command/prompt.h"

#include "command/commands.h"
#include "edit/key_case.h"
#include "command/key_table.h"
#include "edit/case_tables.h"
#include "editor_state.h"
#include "edit/mouse_commands.h"

namespace {
CommandState& state() { return g_editor.command; }
} // namespace

KeyCode next_key()
{
    int c = get_raw_key();
    if (c == 0) {
        int prefix = get_raw_key();
        if (prefix & (MOUSE_FLAG >> 8)) {
            int column = get_raw_key();
            int row = get_raw_key();
            set_mouse_position(column, row);
        }
        c = (get_raw_key() & 0xFF) | ((prefix & 0xFF) << 8);
    }
    if ((c & 0xFF) < 0x20)
        c = (c + 0x40) | CONTROL_FLAG;
    return c;
}

KeyCode get_command_key()
{
    KeyCode c = get_key();
    const KeyBinding* b = find_binding(c);
    if (b && b->kind == BINDING_COMMAND && (b->command == meta_prefix || b->command == ctlx_prefix)) {
        KeyCode flag = b->command == meta_prefix ? META_FLAG : CTLX_FLAG;
        KeyCode k = get_key();
        return (k & ~0xFF) | key_upper(k & 0xFF) | flag;
    }
    return c;
}

int key_to_char(KeyCode k)
{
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
