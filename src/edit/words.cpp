// Words: motion, case, deletion, wrapping and counting.

#include <algorithm>
#include <cstdint>

#include "base/unicode_class.h"
#include "edit/case_tables.h"
#include "edit/edit.h"
#include "edit/edit_commands.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/text_report.h"
#include "text/characters.h"
#include "text/line.h"
#include "text/window.h"

namespace {

Status forward() { return forward_character(FALSE, 1); }
Status back() { return backward_character(FALSE, 1); }

// Moves point with step while it is inside a word (inside) or outside one.
Status skip(bool inside, Status (*step)())
{
    while (in_word() == inside)
        if (step() != TRUE)
            return FALSE;
    return TRUE;
}


// The character under point: a code point in a UTF-8 buffer (an invalid
// byte as its value, valid false), else the byte; '\r' at a line end.
int char_at_point(bool* valid = nullptr)
{
    const Window* w = current_window();
    if (valid)
        *valid = true;
    if (w->point_offset >= w->point_line->length)
        return '\r';
    return current_codec().code(w->point_line, w->point_offset, valid);
}

bool at_line_end()
{
    const Window* w = current_window();
    return w->point_offset >= w->point_line->length;
}

// Bytes that one forward() or back() from point passes (a line end is one).
int32_t forward_size()
{
    const Window* w = current_window();
    if (at_line_end())
        return 1;
    return current_codec().cluster_end(w->point_line, w->point_offset) - w->point_offset;
}

// The form a letter takes: through the case tables in a code-page buffer
// (c unchanged when it has none); in a UTF-8 one by Unicode's simple case
// mapping, ASCII too, for the tables are the code page's (a start-up file
// makes a-z caseless syllables there). title: the first letter of a
// capitalized word, Unicode's title case (U+01C6 gives U+01C5).
int cased(int c, bool upper, bool title)
{
    if (!current_codec().unicode())
        return upper ? (is_lower(c) ? to_upper(c) : c) : (is_upper(c) ? to_lower(c) : c);
    if (!upper)
        return unicode_to_lower(c);
    return title ? unicode_to_title(c) : unicode_to_upper(c);
}

// Whether the letter c has a form to change to: in a code-page buffer as
// the case tables say (a letter that is its own capital is put back too).
bool has_case(int c, bool upper, bool title)
{
    if (!current_codec().unicode())
        return upper ? is_lower(c) : is_upper(c);
    return cased(c, upper, title) != c;
}

// Puts c in place of the character under point; point stays on it.
void replace_at_point(int c)
{
    Window* w = current_window();
    const Codec& codec = current_codec();
    if (codec.single_byte()) {
        line_put_byte(w->point_line, w->point_offset, static_cast<unsigned char>(c));
        mark_changed(WFHARD);
        return;
    }
    unsigned char bytes[4];
    int n = codec.encode(static_cast<char32_t>(c), bytes);
    int32_t old_length = codec.length(w->point_line, w->point_offset);
    if (n == 0)
        return;
    if (n == old_length) {
        for (int k = 0; k < n; ++k)
            line_put_byte(w->point_line, w->point_offset + k, bytes[k]);
        mark_changed(WFHARD);
        return;
    }
    // A mapping of another length (U+0130 and the like) replaces the bytes.
    int32_t at = w->point_offset;
    if (text_reported(line_delete(old_length, false)) != TRUE)
        return;
    (void)text_reported(line_insert_run(bytes, n));
    w->point_offset = at;
}

// Puts the next count words in case: the first letter of each upper or
// lower (first_upper), the rest likewise (rest_upper).
Status case_words(int count, bool first_upper, bool rest_upper)
{
    if (view_mode_on())
        return report_read_only();
    if (count < 0)
        return FALSE;
    while (count-- > 0) {
        while (!in_word())
            if (forward() != TRUE)
                return FALSE;
        // Only a capitalized word's first letter takes title case.
        bool title = first_upper && !rest_upper;
        for (bool upper = first_upper; in_word(); upper = rest_upper, title = false) {
            int c = char_at_point();
            if (has_case(c, upper, title))
                replace_at_point(cased(c, upper, title));
            if (forward() != TRUE)
                return FALSE;
        }
    }
    return TRUE;
}

// count-words' own word test: ASCII letters and digits, and the code-page
// bytes the case tables call letters, so Amharic syllables (0x80-0xFF once
// the start-up file has made them letters) are counted as words too.
bool count_word_char(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c >= 0x80 && is_letter(c));
}

}  // namespace

bool in_word()
{
    if (at_line_end())
        return false;
    bool valid = true;
    int c = char_at_point(&valid);
    if (current_codec().unicode() && c >= 0x80)
        return valid && unicode_word_character(c);
    return is_letter(c) || (c >= '0' && c <= '9');
}

namespace {

// Moves forward count words, each time over a run inside words or outside
// them (inside_first), then over a run of the other kind; a negative count
// moves back.
Status forward_words(int flag, int count, bool inside_first)
{
    if (count < 0)
        return previous_word(flag, -count);
    while (count-- > 0)
        if (skip(inside_first, forward) != TRUE || skip(!inside_first, forward) != TRUE)
            return FALSE;
    return TRUE;
}

}  // namespace

Status next_word(int flag, int count) { return forward_words(flag, count, true); }
Status end_of_word(int flag, int count) { return forward_words(flag, count, false); }

Status previous_word(int flag, int count)
{
    if (count < 0)
        return next_word(flag, -count);
    if (back() != TRUE)
        return FALSE;
    while (count-- > 0)
        if (skip(false, back) != TRUE || skip(true, back) != TRUE)
            return FALSE;
    return forward();
}

Status case_word_upper(int, int count) { return case_words(count, true, true); }
Status case_word_lower(int, int count) { return case_words(count, false, false); }
Status case_word_capitalize(int, int count) { return case_words(count, true, false); }

Status delete_next_word(int, int count)
{
    if (start_kill_ahead(count) != TRUE)
        return FALSE;
    Window* w = current_window();
    Line* line = w->point_line;
    int32_t offset = w->point_offset;
    int32_t size = 0;
    // Each step counts one character and moves over it.
    auto step = [&size]() {
        size += forward_size();
        return forward();
    };
    while (!in_word())
        if (step() != TRUE)
            return FALSE;
    if (count == 0) {
        while (in_word())
            if (step() != TRUE)
                return FALSE;
    } else {
        for (int i = count; i > 0; --i) {
            while (at_line_end())
                if (step() != TRUE)
                    return FALSE;
            while (in_word())
                if (step() != TRUE)
                    return FALSE;
            if (i > 1)
                while (!in_word())
                    if (step() != TRUE)
                        return FALSE;
        }
        while (at_line_end() || char_at_point() == ' ' || char_at_point() == '\t') {
            int32_t crossed = forward_size();
            if (forward() != TRUE)
                break;
            size += crossed;
        }
    }
    w->point_line = line;
    w->point_offset = offset;
    return text_reported(line_delete(size, true));
}

Status delete_previous_word(int, int count)
{
    if (view_mode_on())
        return report_read_only();
    if (count <= 0)
        return FALSE;
    prepare_kill();
    if (back() != TRUE)
        return FALSE;
    int32_t size = 0;
    while (count-- > 0) {
        while (!in_word()) {
            size += forward_size();
            if (back() != TRUE)
                return FALSE;
        }
        while (in_word()) {
            size += forward_size();
            if (back() != TRUE)
                return text_reported(line_delete(size, true));
        }
    }
    if (forward() != TRUE)
        return FALSE;
    return text_reported(line_delete(size, true));
}

Status wrap_word(int, int)
{
    Window* w = current_window();
    if (back() != TRUE)
        return FALSE;
    int n = 0;
    do {
        int c = char_at_point();
        if (!at_line_end() && (c == ' ' || c == '\t')) {
            if (delete_next_character(FALSE, 1) != TRUE || text_reported(line_newline()) != TRUE)
                return FALSE;
            if (forward_character(FALSE, n) != TRUE)
                return FALSE;
            if (w->first_column != 0) {
                w->first_column = 0;
                w->flags |= WFMOVE | WFHARD | WFMODE;
            }
            return TRUE;
        }
        if (back() != TRUE)
            return FALSE;
        ++n;
    } while (w->point_offset != 0);
    w->point_offset = w->point_line->length;
    return text_reported(line_newline());
}

Status count_words(int, int)
{
    Region r;
    Status s = find_region(r);
    if (s != TRUE)
        return s;
    const Line* header = current_window()->buffer->header_line;
    const Line* line = r.line;
    int32_t offset = r.offset;
    int32_t words = 0;
    int32_t chars = 0;
    int32_t line_ends = 0;   // shown in 32 bits: a long file has more than 32767 lines
    bool was_word = false;
    const Codec& codec = current_codec();
    for (int32_t i = 0; i < r.size && line != header;) {
        bool is_word = false;
        if (offset >= line->length) {
            ++line_ends;
            line = line->next;
            offset = 0;
            ++i;
        } else {
            // One character, however many bytes it takes.
            bool valid = true;
            const int32_t code = codec.code(line, offset, &valid);
            const int32_t n = codec.length(line, offset);
            is_word = code < 0x80 || !codec.unicode() ? count_word_char(static_cast<unsigned char>(code))
                                                      : valid && unicode_word_character(code);
            offset += n;
            i += n;
        }
        ++chars;
        if (is_word && !was_word)
            ++words;
        was_word = is_word;
    }
    // In hundredths; 16 bits would wrap at an average of 327 characters.
    int64_t average = words == 0 ? 0 : 100LL * chars / words;
    message_write(msg(Msg::CountWords), words, chars, line_ends + 1,
                  static_cast<int>(std::min<int64_t>(average, INT32_MAX)));
    return TRUE;
}
