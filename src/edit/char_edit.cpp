// Editing of single characters and lines: tabs, the newline family,
// deletion and killing to the end of the line.

#include <algorithm>
#include <vector>
#include <string>

#include "base/user_io.h"
#include "edit/c_mode.h"
#include "edit/edit.h"
#include "edit/edit_commands.h"
#include "edit/edit_state.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "screen/text_report.h"
#include "text/characters.h"
#include "text/encoding_convert.h"
#include "text/hooks.h"
#include "text/moved_text.h"
#include "text/line.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

Line* header() { return current_window()->buffer->header_line; }

// Asks for a string and puts it in at point count times (once without an
// argument) through put.
Status put_typed_string(Msg prompt, Status (*put)(const char*), int flag, int count)
{
    char text[129] = {};  // one spare byte whichever way the size is counted
    TransliteratedAnswer typed;
    Status s = ask_string_until(msg(prompt), text, 128, search_terminator());
    if (s != TRUE)
        return s;
    // A macro's string, or an answer typed as code-page keys into a UTF-8
    // buffer, may be in the other encoding; a code-page buffer takes a typed
    // answer's bytes as they are.
    const char* put_text = text;
    std::string converted;
    Buffer* b = current_buffer();
    Encoding from = b->encoding;
    // Into a multi-byte buffer, or when answers come from a script, the encoding is judged from
    // the text itself; otherwise the buffer's own is assumed.
    if (!buffer_codec(b).single_byte() || answers_scripted())
        from = encoding_of_text(text, b->encoding);
    if (from != b->encoding) {
        if (text_reported(convert_string_text(text, from, converted)) != TRUE)
            return FALSE;
        put_text = converted.c_str();
    }
    // A negative count works like its positive value, and an explicit 0 inserts nothing yet
    // succeeds.
    int times = !flag ? 1 : (count < 0 ? -count : count);
    s = TRUE;
    while (times-- > 0 && s == TRUE)
        s = put(put_text);
    return s;
}

}  // namespace

bool view_mode_on() { return (current_window()->buffer->modes & MODE_VIEW) != 0; }

// Lets successive kills collect in one kill text: it is cleared only when the previous command was
// not a kill, and this command is then marked as one. Call it before deleting, and after the
// checks that may refuse the command, or a refused kill would lose the old text.
void prepare_kill()
{
    if (!(last_command_flags() & COMMAND_KILLED))
        kill_clear();
    set_this_command_flags(this_command_flags() | COMMAND_KILLED);
}

// Both refusals come before prepare_kill, so they leave the kill text alone.
Status start_kill_ahead(int count)
{
    if (view_mode_on())
        return report_read_only();
    if (count < 0)
        return FALSE;
    prepare_kill();
    return TRUE;
}

// Swaps the characters on either side of point. At the end of a line it swaps the last two: in
// "ab" with point at 2, o becomes 1 and the result is "ba". It fails at the start of a line or
// when there is no pair.
Status transpose_characters(int, int)
{
    if (view_mode_on())
        return report_read_only();
    Window* w = current_window();
    Line* line = w->point_line;
    int32_t o = w->point_offset;
    const Codec& codec = buffer_codec(w->buffer);
    if (o == line->length)
        o = o > 0 ? codec.previous(line, o) : -1;
    if (o < 1)
        return FALSE;
    // The whole characters either side of o change places.
    int32_t before = codec.previous(line, o);
    int32_t after = codec.next(line, o);
    // Byte by byte through the text store, so the change is recorded.
    std::vector<unsigned char> swapped(line->text + before, line->text + after);
    // Rotating rather than swapping two bytes lets the characters differ in length: a 2-byte
    // character followed by "x" becomes "x" and then the 2 bytes.
    std::rotate(swapped.begin(), swapped.begin() + (o - before), swapped.end());
    for (size_t k = 0; k < swapped.size(); ++k)
        line_put_byte(line, before + static_cast<int32_t>(k), swapped[k]);
    // Keeps point between the two characters when their lengths differ: with 2 bytes before it and
    // 1 after, it moves from offset 2 to 1. At the end of the line point already follows both and
    // stays.
    if (w->point_offset == o)
        w->point_offset = before + (after - o);
    mark_changed(WFEDIT);
    return TRUE;
}

Status quote_character(int, int count)
{
    if (view_mode_on())
        return report_read_only();
    // The key is read before count is checked, so it is used up even when nothing gets inserted
    // and does not run as a command afterwards.
    int c = get_raw_key();
    UserPort& typing = user_port();
    // A first value of 0 is not a whole key, so the rest is fetched through the port.
    KeyCode k = c == 0 ? typing.complete_key(c) : c;
    if (count < 0)
        return FALSE;
    if (count == 0)
        return TRUE;
    if (is_character_key(k))
        return text_reported(insert_character(key_character(k), count));
    c &= 0xFF;
    // The key is a code-page byte: the buffer gets the character it shows.
    if (c >= 0x80 && !current_codec().single_byte())
        return text_reported(insert_character(static_cast<char32_t>(code_page_code_point(static_cast<unsigned char>(c))), count));
    return text_reported(line_insert(count, c));
}

// An argument other than 1 sets the soft tab size instead of inserting; 0 brings back real tab
// characters.
Status handle_tab(int, int count)
{
    if (count < 0)
        return FALSE;
    if (count != 1) {
        set_soft_tab_size(count);
        return TRUE;
    }
    int soft = soft_tab_size();
    if (soft == 0)
        return text_reported(line_insert(1, '\t'));
    // Fills up to the next soft stop: with size 4 at column 6 that is 2 blanks, and at column 8 a
    // full 4.
    return text_reported(line_insert(soft - point_column(false) % soft, ' '));
}

Status open_line(int flag, int count)
{
    if (view_mode_on())
        return report_read_only();
    if (count < 0)
        return FALSE;
    if (count == 0)
        return TRUE;
    for (int i = 0; i < count; ++i) {
        Status s = text_reported(line_newline());
        if (s != TRUE)
            return s;
    }
    // Each newline counts as one character on the way back, so point ends where it began, ahead of
    // the new lines.
    return backward_character(flag, count);
}

Status newline(int, int count)
{
    if (view_mode_on())
        return report_read_only();
    if (count < 0)
        return FALSE;
    Window* w = current_window();
    Buffer* b = w->buffer;
    // Program mode handles just a single newline, and returns before the wrap check below.
    if (count == 1 && (b->modes & MODE_CMODE) && w->point_line != header())
        return c_mode_newline();
    // Wrapping comes first, while point is still on the long line. The hook's result is ignored,
    // so the newline goes in even if wrapping fails.
    if ((b->modes & MODE_WRAP) && fill_column() > 0 && point_column(false) > fill_column())
        (void)run_hook(Hook::Wrap);
    while (count-- > 0) {
        Status s = text_reported(line_newline());
        if (s != TRUE)
            return s;
    }
    return TRUE;
}

Status newline_and_indent(int, int count)
{
    if (view_mode_on())
        return report_read_only();
    if (count < 0)
        return FALSE;
    int tab = tab_size() > 0 ? tab_size() : 1;
    // The indentation is measured in columns before the line is split, then rebuilt with as many
    // tabs as fit: 10 columns with tabs of 8 become one tab and two blanks. Later rounds measure
    // the line just made, so they repeat the same indentation.
    while (count-- > 0) {
        const Line* line = current_window()->point_line;
        int indent = 0;
        for (int32_t i = 0; i < line->length; ++i) {
            if (line->text[i] == '\t')
                indent += tab - indent % tab;
            else if (line->text[i] == ' ')
                ++indent;
            else
                break;
        }
        if (text_reported(line_newline()) != TRUE)
            return FALSE;
        if (indent / tab != 0 && text_reported(line_insert(indent / tab, '\t')) != TRUE)
            return FALSE;
        if (indent % tab != 0 && text_reported(line_insert(indent % tab, ' ')) != TRUE)
            return FALSE;
    }
    return TRUE;
}

Status delete_blank_lines(int, int)
{
    if (view_mode_on())
        return report_read_only();
    Window* w = current_window();
    Line* anchor = w->point_line;
    // Backs up to the non-empty line above the blank ones, or to the first line of the buffer.
    // Started on text, it stays there and the blank lines below are the ones removed.
    while (anchor->length == 0 && anchor->previous != header())
        anchor = anchor->previous;
    int32_t n = 0;
    for (Line* l = anchor->next; l != header() && l->length == 0; l = l->next)
        ++n;
    if (n == 0)
        return TRUE;
    // An empty line is one byte, its newline, so deleting n bytes from the start of the first one
    // removes exactly n lines.
    w->point_line = anchor->next;
    w->point_offset = 0;
    w->flags |= WFMOVE;
    return text_reported(line_delete(n, false));
}

Status delete_next_character(int flag, int count)
{
    if (view_mode_on())
        return report_read_only();
    // The two delete commands pass negative counts to each other with the sign turned, so the
    // second call does the work.
    if (count < 0)
        return delete_previous_character(flag, -count);
    if (flag)
        prepare_kill();
    const Window* w = current_window();
    // count is in characters but line_delete takes bytes. With an argument the text also goes to
    // the kill text, which is why prepare_kill ran above.
    return text_reported(line_delete(bytes_of_characters(w->point_line, w->point_offset, count), flag != FALSE));
}

Status delete_previous_character(int flag, int count)
{
    if (view_mode_on())
        return report_read_only();
    if (count < 0)
        return delete_next_character(flag, -count);
    if (flag)
        prepare_kill();
    // Moves back first and then deletes forward from there; if the move fails, nothing is deleted.
    Status s = backward_character(flag, count);
    if (s != TRUE)
        return s;
    const Window* w = current_window();
    return text_reported(line_delete(bytes_of_characters(w->point_line, w->point_offset, count), flag != FALSE));
}

// Without an argument it kills the rest of the line, or the newline when point is at its end. An
// argument of 0 kills back to the start of the line, and a positive one takes the rest of this
// line and count - 1 more, newlines included.
Status kill_to_end_of_line(int flag, int count)
{
    if (view_mode_on())
        return report_read_only();
    Window* w = current_window();
    Line* line = w->point_line;
    int32_t amount;
    if (!flag) {
        amount = line->length - w->point_offset;
        if (amount == 0)
            amount = 1;
    } else if (count == 0) {
        amount = w->point_offset;
        w->point_offset = 0;
    } else if (count > 0) {
        if (line == header())
            return FALSE;
        // With count 2, point at 4 in a line of 10 and a next line of 5, this gives 7 and the loop
        // adds 6, so 13 bytes go. Running out of lines fails before prepare_kill, leaving the kill
        // text alone.
        amount = line->length - w->point_offset + 1;
        Line* l = line->next;
        for (int i = 1; i < count; ++i, l = l->next) {
            if (l == header())
                return FALSE;
            amount += l->length + 1;
        }
    } else {
        message_write(msg(Msg::NegativeCount));
        return FALSE;
    }
    prepare_kill();
    return text_reported(line_delete(amount, true));
}

Status insert_string(int flag, int count)
{
    return put_typed_string(Msg::InsertStringPrompt, line_insert_string, flag, count);
}

Status overwrite_string(int flag, int count)
{
    return put_typed_string(Msg::OverwriteStringPrompt, line_overwrite_string, flag, count);
}

Status insert_space(int flag, int count)
{
    // A negative count inserts nothing: there is no sensible meaning.
    if (count < 0)
        return FALSE;
    Status status = text_reported(line_insert(count, ' '));
    if (status != TRUE)
        return status;
    // Point goes back over the blanks, so they open up after it instead of before it.
    return backward_character(flag, count);
}
