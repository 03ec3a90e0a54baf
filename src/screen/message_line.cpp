#include "screen/message_line.h"

#include "base/user_io.h"
#include "editor_state.h"
#include "screen/display.h"
#include "screen/message_catalogue.h"
#include "screen/screen_settings.h"
#include "screen/terminal_calls.h"
#include "screen/terminal_driver.h"

namespace {

ScreenState& state() { return g_editor.screen; }

constexpr const char* DIGITS = "0123456789ABCDEF";

void put_advance(int c)
{
    message_put_char(c);
    ++state().cursor_column;
}

void put_magnitude(int64_t value, int radix)
{
    if (value >= radix)
        put_magnitude(value / radix, radix);
    put_advance(DIGITS[value % radix]);
}

void put_number(int64_t value, int radix)
{
    if (radix < 2 || radix > 16)
        radix = 10;
    if (value < 0) {
        put_advance('-');
        value = -value;
    }
    put_magnitude(value, radix);
}

void record(int c)
{
    ScreenState& s = state();
    // $lastmesg keeps the first 127 characters of a longer message.
    if (s.last_message_length < LAST_MESSAGE_SIZE - 1) {
        s.last_message[s.last_message_length++] = static_cast<char>(c);
        s.last_message[s.last_message_length] = '\0';
    }
}

} // namespace

void message_put_char(int c)
{
    if (state().cursor_column + 1 < terminal().columns)
        term::put_char(c & 0xFF);
    record(c & 0xFF);
}

void message_erase_back(int columns)
{
    ScreenState& s = state();
    const int end = s.cursor_column;
    const int start = end - columns < 0 ? 0 : end - columns;
    if (start >= end)
        return;
    // Blanks over the cells, then the cursor back to the first of them: a
    // backspace byte would be drawn as a character of its own.
    forget_physical_cursor();
    move_cursor(terminal().last_row, start);
    for (int column = start; column < end && column + 1 < terminal().columns; ++column)
        term::put_char(' ');
    forget_physical_cursor();
    move_cursor(terminal().last_row, start);
    // $lastmesg holds one character per column from the line's start.
    if (s.last_message_length > start) {
        s.last_message_length = start;
        s.last_message[start] = '\0';
    }
}

void message_put_string(const char* text)
{
    if (!text)
        return;
    for (const char* p = text; *p; ++p)
        put_advance(static_cast<unsigned char>(*p));
}

void message_put_int(int value, int radix) { put_number(static_cast<int16_t>(value), radix); }

void message_put_long(int32_t value, int radix) { put_number(value, radix); }

void message_put_fixed(int value)
{
    // The sign is written once, in front, for the whole number.
    int64_t v = value;
    if (v < 0) {
        put_advance('-');
        v = -v;
    }
    put_magnitude(v / 100, 10);
    put_advance('.');
    put_advance('0' + (v % 100) / 10);
    put_advance('0' + (v % 100) % 10);
}

void message_erase()
{
    ScreenState& s = state();
    move_cursor(terminal().last_row, 0);
    if (!s.discmd)
        return;
    term::set_foreground(7);
    term::set_background(0);
    if (terminal_can_erase_eol()) {
        term::erase_to_eol();
    } else {
        for (int i = 0; i < terminal().columns - 1; ++i)
            term::put_char(' ');
        // The blanks moved the real cursor; make sure it is sent back.
        move_cursor(terminal().last_row, 1);
        move_cursor(terminal().last_row, 0);
    }
    term::flush();
    s.message_present = false;
}

void message_write_args(const char* format, const MessageArg* args, int count)
{
    ScreenState& s = state();
    if (!s.discmd)
        return;
    term::set_foreground(7);
    term::set_background(0);
    if (!terminal_can_erase_eol()) {
        message_erase();
        term::flush();
    }
    move_cursor(terminal().last_row, 0);
    s.last_message_length = 0;
    s.last_message[0] = '\0';

    int next = 0;
    auto take = [&]() -> const MessageArg* { return next < count ? &args[next++] : nullptr; };
    for (const char* p = format ? format : ""; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c != '%' || p[1] == '\0') {
            put_advance(c);
            continue;
        }
        c = static_cast<unsigned char>(*++p);
        const MessageArg* a = nullptr;
        switch (c) {
        case 'd':
            if ((a = take()) && !a->is_text)
                message_put_int(static_cast<int>(a->number), 10);
            break;
        case 'o':
            if ((a = take()) && !a->is_text)
                message_put_int(static_cast<int>(a->number), 8);
            break;
        case 'x':
            if ((a = take()) && !a->is_text)
                message_put_int(static_cast<int>(a->number), 16);
            break;
        case 'D':
            if ((a = take()) && !a->is_text)
                message_put_long(static_cast<int32_t>(a->number), 10);
            break;
        case 's':
            if ((a = take()) && a->is_text)
                message_put_string(a->text);
            break;
        case 'f':
            if ((a = take()) && !a->is_text)
                message_put_fixed(static_cast<int>(a->number));
            break;
        default:
            put_advance(c);
            break;
        }
    }
    if (terminal_can_erase_eol())
        term::erase_to_eol();
    term::flush();
    s.message_present = true;
}

namespace {

void say(Msg role) { message_write(msg(role)); }

// The layers below the screen reach the message line through this sink.
[[maybe_unused]] const bool messages_installed = [] {
    UserMessages& m = user_messages();
    m.say = say;
    m.text = msg;
    m.bell = ring_bell;
    return true;
}();

} // namespace

void ring_bell()
{
    if (terminal().beep)
        terminal().beep();
}

Status report_read_only()
{
    ring_bell();
    message_write(msg(Msg::ReadOnly));
    return FALSE;
}

Status report_restricted()
{
    ring_bell();
    message_write(msg(Msg::Restricted));
    return FALSE;
}

void message_force(const char* text)
{
    ScreenState& s = state();
    bool saved = s.discmd;
    s.discmd = true;
    message_write(text);
    s.discmd = saved;
}

bool message_present() { return state().message_present; }

const char* last_message() { return state().last_message; }
