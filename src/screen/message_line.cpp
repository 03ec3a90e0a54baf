/*
 * Draws messages on the terminal's last row and records their bytes for $lastmesg.
 * message_write_args expands a format; its literal text, names and numbers go character by
 * character through put_advance and message_put_char to show, which both draws and records. The
 * state is shared in g_screen: the cursor column, the recorded message and discmd, which silences
 * message_write_args when off. show, message_put_char and message_put_byte leave the column alone,
 * so whoever calls them has to advance it.
 */
#include "screen/message_line.h"

#include <cstring>

#include "base/utf8.h"
#include "base/user_io.h"
#include "screen/screen_state.h"
#include "platform/font_map.h"
#include "platform/screen_cell.h"
#include "screen/virtual_screen.h"
#include "screen/display.h"
#include "screen/message_catalogue.h"
#include "screen/screen_settings.h"
#include "screen/terminal_calls.h"
#include "screen/terminal_driver.h"

namespace {

ScreenState& state() { return g_screen; }

constexpr const char* DIGITS = "0123456789ABCDEF";

void record(int c);

// Shows a glyph of the given cells and records bytes in $lastmesg.
void show(char32_t glyph, int cells, const unsigned char* bytes, int n)
{
    // The last column stays empty: with 80 columns a one-cell glyph is drawn at column 78 at most,
    // a wide one at 77.
    if (cells > 0 && state().cursor_column + cells < terminal().columns)
        term::put_char(static_cast<int>(glyph));
    else if (cells == 0 && state().cursor_column < terminal().columns)
        term::put_char(static_cast<int>(glyph));  // joins the character before
    // Recorded even when the glyph did not fit, so $lastmesg can hold more than the row shows.
    for (int i = 0; i < n; ++i)
        record(bytes[i]);
}

int glyph_cells(char32_t c)
{
    if (c < 0x20 || c == 0x7F)
        return 1;  // what the host shows for it, as before
    return cell_width(c);
}

void put_advance(int c)
{
    message_put_char(c);
    // Advances even when nothing was drawn, so once a message has overrun the row the rest of it
    // stays off too.
    state().cursor_column += glyph_cells(static_cast<char32_t>(c));
}

// Draws one character of UTF-8 text from p (at most n bytes); the bytes used.
int put_utf8(const unsigned char* p, std::size_t n)
{
    Utf8Char u = utf8_decode(p, static_cast<int32_t>(n));
    // At least one byte is always used up, or the callers' loops would never end.
    if (u.length < 1)
        return 1;
    // U+0080 to U+009F are valid UTF-8 but terminals may obey them as controls. They show byte by
    // byte: C2 9B becomes two escape glyphs, with both bytes recorded.
    if (u.valid && !(u.code >= 0x80 && u.code <= 0x9F)) {
        put_advance(u.code);
    } else {
        show(ESCAPE_GLYPH, 1, p, 1);
        ++state().cursor_column;
        return 1;
    }
    return u.length;
}

// A name or another text inside a message: a control character shows as
// "^" and a letter, as on the mode line, never as a byte the terminal obeys
// (a line feed would split the message line and move the screen).
void put_shown(const char* text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n;) {
        if (drawn_as_caret(p[i])) {
            put_advance('^');
            put_advance(static_cast<int>(caret_letter(p[i])));
            ++i;
        } else {
            i += static_cast<std::size_t>(put_utf8(p + i, n - i));
        }
    }
}

// Recursion draws the leading digits first: 255 in radix 16 draws 255 / 16 = 15 as F, then 255 %
// 16 = 15 as F. The value must not be negative, as the remainder indexes DIGITS.
void put_magnitude(int64_t value, int radix)
{
    if (value >= radix)
        put_magnitude(value / radix, radix);
    put_advance(DIGITS[value % radix]);
}

void put_number(int64_t value, int radix)
{
    // Radix 0 would divide by zero, 1 would recurse without end, and above 16 DIGITS runs out.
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
    // $lastmesg keeps the first 127 bytes of a longer message, never half
    // of a UTF-8 character.
    const auto b = static_cast<unsigned char>(c);
    // The lead byte reserves room for its whole character. With one byte left, a three-byte
    // character is refused, and the full flag then keeps out its continuation bytes, which would
    // fit singly.
    const int need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (s.last_message_full || s.last_message_length + need > LAST_MESSAGE_SIZE - 1) {
        s.last_message_full = true;
        return;
    }
    s.last_message[s.last_message_length++] = static_cast<char>(c);
    s.last_message[s.last_message_length] = '\0';
}

} // namespace

void message_put_char(int c)
{
    const char32_t cp = static_cast<char32_t>(c);
    unsigned char bytes[4];
    int n = utf8_encode(c, bytes);
    // A code with no UTF-8 form still shows as a glyph but adds nothing to $lastmesg.
    if (n == 0) {
        show(ESCAPE_GLYPH, 1, nullptr, 0);
        return;
    }
    show(cp, glyph_cells(cp), bytes, n);
}

// Records the byte itself, not its UTF-8 form, whatever glyph is shown. In a UTF-8 text a lone
// byte from 0x80 up is no character and shows as the escape glyph.
void message_put_byte(int c, Encoding encoding)
{
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || (b < 0x80 && encoding == Encoding::Utf8)) {
        show(b, 1, &b, 1);
    } else if (encoding == Encoding::CodePage) {
        show(display_font_map().code_points[b], 1, &b, 1);
    } else {
        show(ESCAPE_GLYPH, 1, &b, 1);
    }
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
    if (text)
        message_put_text(text, std::strlen(text), Encoding::Utf8);
}

// Draws the text as it is, with no % conversions. The length rules, so the text need not end in a
// zero byte.
void message_put_text(const char* text, std::size_t length, Encoding encoding)
{
    if (!text)
        return;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < length) {
        if (encoding == Encoding::CodePage) {
            message_put_byte(p[i++], encoding);
            ++state().cursor_column;
        } else {
            i += static_cast<std::size_t>(put_utf8(p + i, length - i));
        }
    }
}

// Keeps the low 16 bits as a signed number: 40000 shows as -25536. Larger values need
// message_put_long.
void message_put_int(int value, int radix) { put_number(static_cast<int16_t>(value), radix); }

void message_put_long(int32_t value, int radix) { put_number(value, radix); }

// The value is in hundredths: -5 draws the sign, 5 / 100 = 0, the point, then 0 and 5, giving
// -0.05.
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
    // With messages off the cursor still goes to the message line, but the text there and
    // message_present stay as they were.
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
        // move_cursor drops a move to where it believes the cursor already is; the detour over
        // column 1 makes this one count.
        move_cursor(terminal().last_row, 0);
    }
    term::flush();
    s.message_present = false;
}

// With discmd off nothing happens, and $lastmesg keeps the earlier message. A conversion whose
// argument is missing draws nothing; one of the wrong kind draws nothing either but still uses the
// argument up.
void message_write_args(const char* format, const MessageArg* args, int count)
{
    ScreenState& s = state();
    if (!s.discmd)
        return;
    term::set_foreground(7);
    term::set_background(0);
    // Without erase-to-end-of-line the old message must be blanked first; otherwise its tail is
    // cleared after the new text.
    if (!terminal_can_erase_eol()) {
        message_erase();
        term::flush();
    }
    move_cursor(terminal().last_row, 0);
    s.last_message_length = 0;
    s.last_message_full = false;
    s.last_message[0] = '\0';

    int next = 0;
    auto take = [&]() -> const MessageArg* { return next < count ? &args[next++] : nullptr; };
    for (const char* p = format ? format : ""; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c != '%' || p[1] == '\0') {
            // One less than the bytes used, because the loop's own step adds the last one.
            p += put_utf8(reinterpret_cast<const unsigned char*>(p), std::strlen(p)) - 1;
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
            // The text is not read as a format, so a % in a file name is drawn as it stands.
            if ((a = take()) && a->is_text && a->text)
                put_shown(a->text);
            break;
        case 'f':
            if ((a = take()) && !a->is_text)
                message_put_fixed(static_cast<int>(a->number));
            break;
        default:
            // An unknown letter is drawn without its %, so %% gives a single % and takes no
            // argument.
            p += put_utf8(reinterpret_cast<const unsigned char*>(p), std::strlen(p)) - 1;
            break;
        }
    }
    if (terminal_can_erase_eol())
        term::erase_to_eol();
    term::flush();
    s.message_present = true;
}

void message_say(Msg role) { message_write(msg(role)); }

void message_say_texts(Msg role, const char* first, const char* second)
{
    if (second)
        message_write(msg(role), first, second);
    else
        message_write(msg(role), first);
}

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

// Shows the text even when discmd is off, then puts the caller's setting back. The text is still a
// format, so a % in it is interpreted; message_force_text draws it literally.
void message_force(const char* text)
{
    ScreenState& s = state();
    bool saved = s.discmd;
    s.discmd = true;
    message_write(text);
    s.discmd = saved;
}

void message_force_text(const char* text, Encoding encoding)
{
    ScreenState& s = state();
    bool saved = s.discmd;
    s.discmd = true;
    // The empty message clears the line, homes the cursor and restarts $lastmesg; the text is then
    // added to it.
    message_write("");
    message_put_text(text, text ? std::strlen(text) : 0, encoding);
    term::flush();
    s.message_present = true;
    s.discmd = saved;
}

bool message_present() { return state().message_present; }

// Points into the live record, which the next message overwrites; copy it to keep it.
const char* last_message() { return state().last_message; }

// Code page bytes go through the font map to UTF-8, except control codes and DEL, which stay as
// they are. UTF-8 text is copied unchecked, and null gives an empty string.
std::string message_text(const char* text, Encoding encoding)
{
    std::string out;
    if (!text)
        return out;
    if (encoding == Encoding::Utf8)
        return text;
    for (const char* p = text; *p; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (b < 0x20 || b == 0x7F)
            out += static_cast<char>(b);
        else
            append_utf8(out, display_font_map().code_points[b]);
    }
    return out;
}

std::string message_text(const char* text)
{
    const Buffer* b = current_buffer();
    // Without a current buffer the text is taken as code page.
    return message_text(text, b ? b->encoding : Encoding::CodePage);
}
