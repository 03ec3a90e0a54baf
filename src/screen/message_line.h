#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/messages.h"
#include "base/status.h"
#include "text/buffer.h"

// One argument of a message format: a number or a text.
struct MessageArg {
    bool is_text = false;
    int64_t number = 0;
    const char* text = nullptr;

    template <std::integral T>
    MessageArg(T value) : number(static_cast<int64_t>(value)) {}
    MessageArg(const char* value) : is_text(true), text(value) {}
    MessageArg(const unsigned char* value)
        : is_text(true), text(reinterpret_cast<const char*>(value)) {}
    MessageArg(const std::string& value) : is_text(true), text(value.c_str()) {}
};

// Message texts, formats and their text arguments are UTF-8: the catalogue's
// Amharic, names, paths and ASCII are drawn as the characters they are,
// never through the font map; an invalid byte is drawn as an escape.

// Writes a message with the message-line format language: %d (16-bit
// decimal), %o (octal), %x (hexadecimal, "0123456789ABCDEF"), %D (32-bit
// decimal), %s (text), %f (16-bit hundredths as 3.14); any other character
// after "%" stands for itself ("%%" gives "%"). An argument that is missing
// or of the wrong kind shows nothing, so a format from outside is harmless.
// Nothing is written while $discmd is off.
void message_write_args(const char* format, const MessageArg* args, int count);

template <typename... Args>
void message_write(const char* format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        message_write_args(format, nullptr, 0);
    } else {
        const MessageArg list[] = {MessageArg(args)...};
        message_write_args(format, list, static_cast<int>(sizeof...(Args)));
    }
}

// Sounds the terminal's bell.
void ring_bell();
// A role's text from the catalogue on the message line; the same with one
// or two texts for its %s (second may be none).
void message_say(Msg role);
void message_say_texts(Msg role, const char* first, const char* second);
// Bell and the read-only message; FALSE.
Status report_read_only();
// Bell and the restricted-mode message; FALSE.
Status report_restricted();

// message_write of a text (its "%" signs are format) even while $discmd is off.
void message_force(const char* text);
// A text without format, read in encoding (a code-page text through the font
// map), even while $discmd is off; $lastmesg keeps its bytes.
void message_force_text(const char* text, Encoding encoding);
// Blanks the message line and parks the cursor at its start.
void message_erase();
// Whether something is shown on the message line.
bool message_present();
// Shows one character (a Unicode code point) at the message cursor if it
// fits before the last column, and records its UTF-8 in $lastmesg; the
// caller advances the column.
void message_put_char(int c);
// Shows one byte of text read in encoding (a code-page byte through the
// font map, a lone byte of UTF-8 as itself when ASCII, else an escape);
// the caller advances the column, by one.
void message_put_byte(int c, Encoding encoding);
// Takes the last columns cells before the message cursor off the line (and
// off $lastmesg) and puts the cursor back over them.
void message_erase_back(int columns);
// These advance the message column by the cells drawn.
void message_put_string(const char* text);
// Text read in encoding: code-page bytes through the font map.
void message_put_text(const char* text, std::size_t length, Encoding encoding);
void message_put_int(int value, int radix);        // 16-bit value
void message_put_long(int32_t value, int radix);
void message_put_fixed(int value);                 // hundredths
// The text of the last message ($lastmesg).
const char* last_message();
// Text read in encoding as the UTF-8 the message line draws: code-page
// bytes (controls aside) as the font map shows them; UTF-8 as it is. For
// buffer text (a search pattern) inside a message.
std::string message_text(const char* text, Encoding encoding);
// The same in the current buffer's encoding.
std::string message_text(const char* text);

// Writes a text on the message line without a format.
void message_put_string(const char* text);
