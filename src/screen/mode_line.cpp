#include "screen/update.h"

#include <cstring>

#include "editor_state.h"
#include "screen/message_catalogue.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "screen/terminal_driver.h"
#include "screen/virtual_screen.h"
#include "text/window.h"

namespace {

constexpr const char* PROGRAM_NAME = "Ovrelwrite";
constexpr const char* PROGRAM_VERSION = "3.10";

void put_text(const char* text)
{
    for (const char* p = text; *p; ++p)
        virtual_put(static_cast<unsigned char>(*p));
}

void put_text(const char* text, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        virtual_put(static_cast<unsigned char>(text[i]));
}

void put_decimal(int32_t n)
{
    if (n >= 10)
        put_decimal(n / 10);
    virtual_put('0' + n % 10);
}

} // namespace

void draw_mode_line(Window* w)
{
    if (!modeflag() || !w->buffer)
        return;
    int r = w->top_row + w->rows;
    VirtualRow* row = virtual_row_at(r);
    if (!row)
        return;
    const Buffer* b = w->buffer;
    row->flags |= VFCHANGED | VFCOLOUR;
    row->foreground = 0;
    row->background = 7;
    virtual_move(r, 0);

    int fill = '-';
    if (w == current_window())
        fill = '=';
    else if (terminal_has_reverse_video())
        fill = ' ';

    virtual_put((b->flags & BUFFER_INCOMPLETE) ? '#' : fill);
    virtual_put((b->flags & BUFFER_CHANGED) ? '*' : fill);
    if (b->flags & BUFFER_NARROWED) {
        virtual_put('<');
        virtual_put('>');
    } else {
        virtual_put(fill);
        virtual_put(fill);
    }

    virtual_put(' ');
    put_text(PROGRAM_NAME);
    virtual_put(' ');
    put_text(PROGRAM_VERSION);
    virtual_put(' ');
    if (w->first_column > 0) {
        put_text("[<");
        put_decimal(w->first_column);
        virtual_put(']');
    }
    virtual_put('(');
    bool first = true;
    for (int k = 0; k < NUMBER_OF_MODES; ++k) {
        if (!(b->modes & (1 << k)))
            continue;
        if (!first)
            virtual_put(' ');
        put_text(MODE_NAMES[k]);
        first = false;
    }
    put_text(") ");

    virtual_put(fill);
    virtual_put(fill);
    virtual_put(' ');
    put_text(b->name, strnlen(b->name, BUFFER_NAME_SIZE));
    virtual_put(' ');
    virtual_put(fill);
    virtual_put(fill);

    if (!b->file_name.empty()) {
        virtual_put(' ');
        put_text(msg(Msg::FileLabel));
        put_text(b->file_name.data(), b->file_name.size());
        virtual_put(' ');
    }

    // Columns, not characters, so that a control character in a name does
    // not push the edge out of view.
    int columns = screen_columns();
    while (g_editor.screen.virtual_column < columns)
        virtual_put(fill);
}
