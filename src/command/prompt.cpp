// Questions on the message line: yes/no and the string line editor.
#include "command/prompt.h"
#include "command/input_method_typing.h"

#include <cstring>

#include "base/utf8.h"
#include "command/command_loop.h"
#include "command/commands.h"
#include "command/key_table.h"
#include "command/transliteration.h"
#include "macro/command_line.h"
#include "screen/display.h"
#include "screen/screen_settings.h"
#include "screen/message_line.h"
#include "screen/terminal.h"
#include "screen/terminal_driver.h"
#include "text/buffer.h"
#include "text/characters.h"

namespace {

void flush()
{
    // The terminal's flush function is optional and is skipped when not set.
    if (terminal().flush)
        terminal().flush();
}

// A typed character of the answer, drawn as it will be read.
void echo_char(int c)
{
    if (display_input())
        message_put_byte(c, answer_encoding());
}

void advance(int columns) { set_message_column(message_column() + columns); }

// Display width of a stored character: "<NL>", "^X" or itself.
int echo_width(unsigned char c)
{
    // These widths must match what read_string echoes for a byte; otherwise erasing would blank
    // too few or too many cells.
    if (c == 0x0D)
        return 4;
    if (c < 0x20)
        return 2;
    return 1;
}

// Erases the echo of the last character of the text.
void erase_last(const char* buffer, int n)
{
    if (display_input())
        message_erase_back(echo_width(static_cast<unsigned char>(buffer[n - 1])));
}


// Takes the answer's last bytes away, a character's echo at a time: the
// letters Ethiopic input replaces are one cell each, blanked where they
// stood.
void erase_bytes(const char* buffer, int& n, int bytes, const Codec& codec)
{
    // bytes must not exceed n. If the codec's previous character starts before the requested end,
    // the step is cut short there, so no more than the requested bytes go.
    const int end = n - bytes;
    while (n > end) {
        int start = codec.previous(reinterpret_cast<const unsigned char*>(buffer), n);
        if (start < end)
            start = end;
        if (display_input())
            message_erase_back(1);
        n = start;
    }
}

// Adds bytes that make whole characters, each echoed once.
void add_bytes(char* buffer, int& n, int size, const char* bytes, int count, const Codec& codec)
{
    // All or nothing: with size 10 and n 8, three more bytes would pass the 9 available beside the
    // final null, so all three are dropped and no character is cut in half.
    if (n + count > size - 1)
        return;
    for (int i = 0; i < count; ++i)
        buffer[n + i] = bytes[i];
    // A multi-byte character is drawn as one code point and moves the column by its display width;
    // otherwise each byte is echoed and counted by itself.
    if (!codec.single_byte() && count > 1) {
        const int32_t code = codec.code(reinterpret_cast<const unsigned char*>(bytes), count, 0);
        if (display_input()) {
            message_put_char(code);
            advance(utf8_width(code));
        }
    } else {
        for (int i = 0; i < count; ++i) {
            echo_char(static_cast<unsigned char>(bytes[i]));
            if (display_input())
                advance(echo_width(static_cast<unsigned char>(bytes[i])));
        }
    }
    n += count;
}

} // namespace

// Draws UTF-8 text without moving the message column.
void echo_utf8(const char* text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int32_t n = static_cast<int32_t>(std::strlen(text));
    for (int32_t i = 0; i < n;) {
        Utf8Char u = utf8_decode(p + i, n - i);
        if (u.valid)
            message_put_char(u.code);
        else
            message_put_byte(p[i], Encoding::Utf8);
        // A step of at least one byte makes the loop end even if the decoder reports a length of
        // zero.
        i += u.length < 1 ? 1 : u.length;
    }
}

void echo_input(const char* text)
{
    if (display_input())
        echo_utf8(text);
}

void echo_message(const char* text)
{
    if (discmd())
        echo_utf8(text);
}


Encoding answer_encoding()
{
    // A name is typed as UTF-8 whatever the buffer holds; other answers use the current buffer's
    // encoding, since they are matched with or put into its text.
    if (answer_is_name())
        return Encoding::Utf8;
    const Buffer* b = current_buffer();
    return b ? b->encoding : Encoding::CodePage;
}

Status keyboard_yes_no(const char* prompt)
{
    message_write("%s [y/n]? ", prompt);
    KeyCode c = get_command_key();
    // Any key but y or Y counts as no, the abort key included; this function does not return
    // ABORT.
    return (c == 'y' || c == 'Y') ? TRUE : FALSE;
}

Status keyboard_string(const char* prompt, char* buffer, int size, KeyCode terminator)
{
    // Inside an executing macro the answer comes from the command line, so the prompt and
    // terminator go unused, and any status but TRUE becomes FALSE.
    if (macro_executing())
        return macro_next_argument(buffer, size) == TRUE ? TRUE : FALSE;
    return read_string(prompt, buffer, size, terminator);
}

// Each key is offered in a fixed order: the Ethiopic switch, ready-made characters, composition,
// letter-by-letter typing, the terminator, abort, and last the editing keys. The first taker ends
// the turn. The buffer gets its final null only at the terminator, so its contents are not a
// string after ABORT.
Status read_string(const char* prompt, char* buffer, int size, KeyCode terminator)
{
    if (discmd())
        message_write(prompt);
    else
        move_cursor(terminal().last_row, 0);
    // The answer's length in bytes, held to at most size - 1 so that the null fits.
    int n = 0;
    // Set by QUOTE_KEY for one key: the next one skips the special tests and is stored literally,
    // even the terminator or the abort key.
    bool quoting = false;
    const bool transliterated = answer_transliterated();
    // Chosen once for the whole answer, so that adding and erasing agree on where characters
    // begin.
    const Codec& codec = codec_for(answer_encoding());
    const bool utf8 = codec.unicode();   // what Ethiopic input may type
    TypingState typing{};
    AnswerComposition composition;
    for (;;) {
        KeyCode c = get_key();
        if (!quoting && ethiopic_switch_key(c)) {
            typing = {};
            commit_answer(composition);
            continue;
        }
        if (is_character_key(c)) {
            // Arrived as itself: never transliterated.
            typing = {};
            commit_answer(composition);
            quoting = false;
            char bytes[4];
            add_bytes(buffer, n, size, bytes, answer_character(key_character(c), utf8, bytes), codec);
            flush();
            continue;
        }
        AnswerChange change;
        // The terminator is kept from both input methods; a method that took it would leave the
        // prompt unable to end.
        if (transliterated && !quoting && c != terminator &&
            compose_answer_key(composition, c, utf8, change)) {
            erase_bytes(buffer, n, change.remove, codec);
            for (const std::string& piece : change.pieces)
                add_bytes(buffer, n, size, piece.data(), static_cast<int>(piece.size()), codec);
            flush();
            continue;
        }
        AnswerEdit edit;
        if (transliterated && !quoting && c != terminator &&
            type_answer_key(typing, c, buffer, n, utf8, edit)) {
            // Removal comes first: the letters already echoed give way to the character they now
            // form.
            erase_bytes(buffer, n, edit.remove, codec);
            add_bytes(buffer, n, size, edit.bytes, edit.count, codec);
            flush();
            continue;
        }
        // No input method took the key, so the typing sequence ends; a later letter must not
        // combine with text typed before this key.
        typing = {};
        if (c == terminator && !quoting) {
            buffer[n] = '\0';
            message_write("");
            // After the prompt is gone, so that a refusal is seen.
            commit_answer(composition);
            flush();
            // An empty answer gives FALSE, though the buffer then holds a valid empty string.
            return n != 0 ? TRUE : FALSE;
        }
        commit_answer(composition);
        int k = key_to_char(c);
        if (k == key_to_char(abort_key()) && !quoting) {
            (void)abort_typed_answer();
            flush();
            return ABORT;
        }
        if ((k == 0x7F || k == 0x08) && !quoting) {
            if (n > 0) {
                // A UTF-8 answer loses its whole last character.
                const int start = codec.previous(reinterpret_cast<const unsigned char*>(buffer), n);
                // Must run before n shrinks, because the width erased is that of the byte at n -
                // 1.
                erase_last(buffer, n);
                n = start;
            }
        } else if (k == 0x15 && !quoting) {
            while (n > 0) {
                erase_last(buffer, n);
                --n;
            }
        } else if (k == QUOTE_KEY && !quoting) {
            quoting = true;
        } else {
            quoting = false;
            // When the answer is full the key is dropped without an echo, so screen and buffer
            // still agree.
            if (n < size - 1) {
                unsigned char ch = static_cast<unsigned char>(k & 0xFF);
                buffer[n++] = static_cast<char>(ch);
                // A carriage return arrives here when quoted or when another key is the
                // terminator.
                if (ch == 0x0D) {
                    echo_input("<NL>");
                } else if (ch < 0x20) {
                    echo_char('^');
                    // Flipping bit 0x40 gives the letter to show: 0x01 becomes 0x41, echoed as
                    // "^A", which fills the two columns echo_width reports.
                    echo_char(ch ^ 0x40);
                } else {
                    echo_char(ch);
                }
                if (display_input())
                    advance(echo_width(ch));
            }
        }
        flush();
    }
}
