// Buffer and global modes, window colours, the fill column, the position
// report and the message-line commands.

#include <array>
#include <cstdio>
#include <cstring>

#include "base/user_io.h"
#include "edit/key_case.h"
#include "edit/case_tables.h"
#include "edit/edit.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/screen_settings.h"
#include "text/characters.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

// The position in this list is the colour number passed to the setters, so the order matters: GREY
// is 7 and GRAY is 8.
constexpr std::array<const char*, 16> kColourNames = {
    "BLACK", "RED",  "GREEN",  "YELLOW",  "BLUE",  "MAGENTA",  "CYAN",  "GREY",
    "GRAY",  "LRED", "LGREEN", "LYELLOW", "LBLUE", "LMAGENTA", "LCYAN", "WHITE"};

Msg mode_prompt(bool add, bool global)
{
    if (global)
        return add ? Msg::AddGlobalModePrompt : Msg::DeleteGlobalModePrompt;
    return add ? Msg::AddModePrompt : Msg::DeleteModePrompt;
}

}  // namespace

// Tries the reply as a colour name first, then as a mode name. For a colour, add changes only the
// prompt: the delete commands set the colour too. The global flag chooses between the editor-wide
// settings and the current window or buffer.
Status set_mode(bool add, bool global)
{
    char reply[128] = {};  // one spare byte whichever way the size is counted
    NameAnswer name;
    Status s = ask_string(msg(mode_prompt(add, global)), reply, 127);
    if (s != TRUE)
        return s;
    // Has to be read before the reply is upper-cased: "Red" or "RED" sets the foreground, "red"
    // the background.
    bool foreground = reply[0] >= 'A' && reply[0] <= 'Z';
    for (char* p = reply; *p; ++p)
        *p = static_cast<char>(key_upper(static_cast<unsigned char>(*p)));
    Window* w = current_window();
    for (int k = 0; k < static_cast<int>(kColourNames.size()); ++k) {
        if (std::strcmp(reply, kColourNames[k]) != 0)
            continue;
        if (foreground) {
            if (global)
                set_global_foreground(k);
            else
                w->foreground = k;
        } else {
            if (global)
                set_global_background(k);
            else
                w->background = k;
        }
        w->flags |= WFCOLR;
        message_erase();
        return TRUE;
    }
    for (int i = 0; i < NUMBER_OF_MODES; ++i) {
        if (std::strcmp(reply, MODE_NAMES[i]) != 0)
            continue;
        // The position in MODE_NAMES doubles as the bit number, so the name at index 3 stands for
        // mask 8.
        int bit = 1 << i;
        if (global) {
            set_global_modes(add ? global_modes() | bit : global_modes() & ~bit);
        } else {
            Buffer* b = w->buffer;
            b->modes = add ? b->modes | bit : b->modes & ~bit;
            mark_mode_lines();
        }
        message_erase();
        return TRUE;
    }
    message_write(msg(Msg::NoSuchMode));
    return FALSE;
}

Status add_mode(int, int) { return set_mode(true, false); }
Status delete_mode(int, int) { return set_mode(false, false); }
Status add_global_mode(int, int) { return set_mode(true, true); }
Status delete_global_mode(int, int) { return set_mode(false, true); }

Status set_fill_column(int, int count)
{
    set_fill_column_value(count);
    message_write(msg(Msg::FillColumnSet), count);
    return TRUE;
}

Status buffer_position(int, int)
{
    Window* w = current_window();
    const Line* header = w->buffer->header_line;
    int32_t lines = 0;
    int32_t chars = 0;
    int32_t lines_before = -1;
    int32_t chars_before = 0;
    // Characters are counted as the buffer reads them, and the one at point
    // is named as it reads it: a code point in a UTF-8 buffer (U+1200),
    // else the byte (an invalid byte of a UTF-8 line too).
    const Codec& codec = buffer_codec(w->buffer);
    int code = '\r';
    bool code_point = false;
    for (const Line* l = header->next; l != header; l = l->next) {
        if (l == w->point_line) {
            lines_before = lines;
            chars_before = chars + codec.count(l->text, w->point_offset);
            if (w->point_offset < l->length) {
                bool valid = true;
                code = codec.code(l, w->point_offset, &valid);
                code_point = codec.unicode() && valid;
            }
        }
        ++lines;
        chars += codec.count(l->text, l->length) + 1;
    }
    if (lines_before < 0) {
        lines_before = lines;
        chars_before = chars;
    }
    int column = point_column(false);
    int32_t saved = w->point_offset;
    w->point_offset = w->point_line->length;
    int end_column = point_column(false);
    w->point_offset = saved;
    int ratio = chars > 0 ? static_cast<int>(100LL * chars_before / chars) : 0;
    // The message writer's %x gives capitals; the code is shown in lower case,
    // and the counts are 32-bit. So the values are put into text here.
    char line_part[32];
    char column_part[16];
    char char_part[48];
    char hex[16];
    std::snprintf(line_part, sizeof line_part, "%ld/%ld", static_cast<long>(lines_before + 1),
                  static_cast<long>(lines + 1));
    std::snprintf(column_part, sizeof column_part, "%d/%d", column, end_column);
    std::snprintf(char_part, sizeof char_part, "%ld/%ld (%d%%)", static_cast<long>(chars_before),
                  static_cast<long>(chars), ratio);
    if (code_point)
        code_point_name(static_cast<char32_t>(code), hex, sizeof hex);
    else
        std::snprintf(hex, sizeof hex, "0x%x", code);
    message_write(msg(Msg::BufferPosition), line_part, column_part, char_part, hex);
    return TRUE;
}

Status clear_message_line(int, int)
{
    message_force("");
    return TRUE;
}

Status write_message(int, int)
{
    char reply[128] = {};
    TransliteratedAnswer typed;
    Status s = ask_string(msg(Msg::MessagePrompt), reply, 127);
    if (s != TRUE)
        return s;
    // Typed as the buffer's text: drawn as it reads, kept as typed.
    const Buffer* b = current_buffer();
    // Without a current buffer the reply is taken as code-page text.
    message_force_text(reply, b ? b->encoding : Encoding::CodePage);
    return TRUE;
}
