// Reading patterns, the shared texts, and the search and hunt commands.
#include "base/user_io.h"
#include "search/search.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/bounded_copy.h"
#include "screen/text_report.h"
#include "search/search_state.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "search/pattern.h"
#include "text/encoding_convert.h"
#include "text/window.h"

namespace {

SearchState& state() { return g_search; }

// Compiles the current pattern when MAGIC was switched on after it was
// read; FALSE when it does not compile.
Status ensure_compiled()
{
    // An end element in the first slot means nothing is compiled yet, so a pattern that already
    // has a compiled form is not compiled again. An empty pattern, or MAGIC off, counts as
    // success.
    SearchState& s = state();
    if (magic_mode() && s.pattern[0] != 0 && s.compiled[0].kind == PE_END)
        return compile_pattern();
    return TRUE;
}

Encoding buffer_encoding()
{
    // With no window or no buffer the code page is assumed.
    Window* w = current_window();
    return w && w->buffer ? w->buffer->encoding : Encoding::CodePage;
}

// Converts one saved text to the current buffer's encoding; false when it
// cannot be (it is then kept as it was). Sets changed when it was converted.
bool align_text(char* text, Encoding& encoding, bool& changed)
{
    changed = false;
    const Encoding to = buffer_encoding();
    if (encoding == to)
        return true;
    // The result is built apart from text, so a refused conversion leaves both text and encoding
    // untouched. Conversion can lengthen a text: 100 accented code page letters need at least 200
    // bytes in UTF-8, more than the 127 that fit, and are refused.
    std::string out;
    ConversionFault fault;
    if (!convert_text(text, encoding, to, out, fault, '\r') || out.size() > PATTERN_SIZE - 1)
        return false;
    copy_bounded(text, out.c_str(), PATTERN_SIZE - 1);
    encoding = to;
    changed = true;
    return true;
}

// Aligning comes first because it can rewrite the pattern and drop its compiled form, which the
// next step then restores. Point is left on the far side of the match in the direction of travel,
// so a repeated scan starts beyond the match just found.
Status scan_once(int direction)
{
    SearchState& s = state();
    if (align_search_texts() != TRUE)
        return FALSE;
    if (ensure_compiled() != TRUE)
        return FALSE;
    if (use_compiled_pattern())
        return direction == FORWARD ? scan_compiled(compiled_pattern(), FORWARD, AT_END)
                                    : scan_compiled(reversed_compiled_pattern(), BACKWARD, AT_START);
    return direction == FORWARD ? scan_plain(s.pattern, FORWARD, AT_END)
                                : scan_plain(s.reversed, BACKWARD, AT_START);
}

Status repeat_search(int direction, int count)
{
    Status status = FALSE;
    // A count of zero searches once. The first failure ends the loop: with count 3 and only two
    // matches ahead, a plain scan leaves point at the second match, and the result is FALSE.
    int n = count < 1 ? 1 : count;
    for (int i = 0; i < n; ++i) {
        status = scan_once(direction);
        if (status != TRUE)
            break;
    }
    if (status != TRUE)
        message_write(msg(Msg::NotFound));
    return status;
}

Status search_command(int direction, int flag, int count)
{
    SearchState& s = state();
    // Turned round before the prompt is chosen, so the prompt names the real direction: a forward
    // search with count -2 asks for a reverse pattern and searches backward twice.
    if (count < 0) {
        direction = direction == FORWARD ? BACKWARD : FORWARD;
        count = -count;
    }
    Status status = read_pattern(msg(direction == FORWARD ? Msg::SearchPrompt : Msg::ReverseSearchPrompt),
                                 s.pattern, true);
    if (status != TRUE)
        return status;
    // An empty reply keeps the old pattern, which may date from before MAGIC was switched on.
    if (ensure_compiled() != TRUE)
        return FALSE;
    (void)flag;
    return repeat_search(direction, count);
}

Status hunt_command(int direction, int count)
{
    SearchState& s = state();
    if (count < 0) {
        direction = direction == FORWARD ? BACKWARD : FORWARD;
        count = -count;
    }
    if ((direction == FORWARD ? s.pattern : s.reversed)[0] == 0) {
        message_write(msg(Msg::NoPattern));
        return FALSE;
    }
    // Returning here keeps a pattern that does not compile from also being reported as not found.
    if (ensure_compiled() != TRUE)
        return FALSE;
    return repeat_search(direction, count);
}

} // namespace

Status align_search_texts()
{
    SearchState& s = state();
    bool changed = false;
    const bool pattern_held = align_text(s.pattern, s.pattern_encoding, changed);
    if (changed) {
        // The reversed text, jump tables and compiled elements all derive from the pattern's
        // bytes, so none of them outlives a conversion.
        set_jump_tables(s.pattern);
        clear_compiled_pattern();
        if (magic_mode() && compile_pattern() != TRUE)
            return FALSE;
    }
    // A replacement the buffer cannot hold stays as it is: inserting it is
    // then refused with the character named.
    if (align_text(s.replacement, s.replacement_encoding, changed) && changed) {
        clear_compiled_replacement();
        if (magic_mode() && s.replacement[0] != 0 && compile_replacement() != TRUE)
            return FALSE;
    }
    return pattern_held ? TRUE : FALSE;
}

Status read_pattern(const char* prompt, char* buffer, bool is_search)
{
    // The old text is shown, and kept on an empty reply, as this buffer reads it.
    (void)align_search_texts();
    // Only the display is shortened: of a pattern of 100 plain letters the prompt shows 61 and a
    // '$'.
    char shown[65];
    expand_for_display(buffer, shown, 64);
    char full[384];
    std::snprintf(full, sizeof full, "%s [%s]%s: ", prompt, message_text(shown).c_str(),
                  msg(Msg::EndWithMeta));
    char reply[PATTERN_SIZE] = {};
    TransliteratedAnswer typed;
    Status status = ask_string_until(full, reply, PATTERN_SIZE, search_terminator());
    if (status == ABORT)
        return ABORT;
    // An empty reply succeeds only if there is an old text to keep.
    if (status != TRUE || reply[0] == 0)
        return buffer[0] != 0 ? TRUE : FALSE;
    // The buffer's address tells which encoding to record: anything but the state's replacement
    // counts as the pattern.
    copy_bounded(buffer, reply, PATTERN_SIZE - 1);
    (buffer == state().replacement ? state().replacement_encoding : state().pattern_encoding) =
        buffer_encoding();
    // The jump tables belong to the pattern, so reading a replacement must leave them alone.
    if (is_search)
        set_jump_tables(buffer);
    if (magic_mode())
        return is_search ? compile_pattern() : compile_replacement();
    clear_compiled_pattern();
    clear_compiled_replacement();
    return TRUE;
}

std::string replacement_for_match(const char* text, bool use_pattern_replacement)
{
    SearchState& s = state();
    // Unless all four conditions hold, text is inserted literally. Otherwise the pieces are joined
    // up to the end element: "<", the match and ">" give "<cat>" when the match was "cat".
    if (!(s.replacement_magic && use_pattern_replacement && magic_mode() &&
          s.compiled_replacement[0].kind != RE_END))
        return text;
    std::string out;
    for (const auto& e : s.compiled_replacement) {
        if (e.kind == RE_END)
            break;
        out += e.kind == RE_MATCH ? match_text() : e.text;
    }
    return out;
}

Status delete_and_insert(int32_t length, const char* text, bool use_pattern_replacement)
{
    // Built before the delete: a piece may be the matched text.
    std::string replacement = replacement_for_match(text, use_pattern_replacement);
    Status status = text_reported(line_delete(length, false));
    if (status != TRUE) {
        message_write(msg(Msg::DeleteFailed));
        return status;
    }
    return text_reported(line_insert_string(replacement.c_str()));
}

const char* search_pattern() { return state().pattern; }
const char* reversed_search_pattern() { return state().reversed; }

void set_search_pattern(const char* text)
{
    SearchState& s = state();
    copy_bounded(s.pattern, text, PATTERN_SIZE - 1);
    s.pattern_encoding = buffer_encoding();
    // Needs the new pattern and its encoding in place. In MAGIC mode the compiled form is rebuilt
    // at the next search.
    set_jump_tables(s.pattern);
    clear_compiled_pattern();
    clear_compiled_replacement();
}

const char* replacement_text() { return state().replacement; }

void set_replacement_text(const char* text)
{
    copy_bounded(state().replacement, text, PATTERN_SIZE - 1);
    state().replacement_encoding = buffer_encoding();
    clear_compiled_replacement();
}

// The state owns the returned text, and the next match frees it, so a caller that needs it longer
// must copy it.
const char* match_text()
{
    const char* t = state().match_text;
    return t ? t : "";
}


namespace {

// Stands in as the terminal's reader for a single read: it puts the saved reader back, empties the
// slot and hands over the key.
int pushed_get_char()
{
    SearchState& s = state();
    terminal().get_char = s.saved_get_char;
    s.saved_get_char = nullptr;
    int key = s.pushed_key;
    s.pushed_key = -1;
    return key;
}

} // namespace

void push_back_key(int key)
{
    SearchState& s = state();
    // There is room for one key, and a second is dropped. Installing the hook twice would save
    // pushed_get_char as its own predecessor and lose the real reader.
    if (s.pushed_key >= 0)
        return;
    s.pushed_key = key;
    s.saved_get_char = terminal().get_char;
    terminal().get_char = pushed_get_char;
}

int take_pushed_key()
{
    SearchState& s = state();
    // If another reader has been installed since, the key stays held and that reader is left in
    // place.
    if (s.pushed_key < 0 || terminal().get_char != pushed_get_char)
        return -1;
    return pushed_get_char();
}

void search_release()
{
    SearchState& s = state();
    // Restored only while the hook is still ours, so a reader installed later is not overwritten.
    if (s.pushed_key >= 0 && terminal().get_char == pushed_get_char)
        terminal().get_char = s.saved_get_char;
    s.pushed_key = -1;
    delete[] s.match_text;
    // Cleared so that match_text gives an empty string and a later delete does no harm.
    s.match_text = nullptr;
    clear_compiled_pattern();
    clear_compiled_replacement();
}

Status search_forward(int flag, int count) { return search_command(FORWARD, flag, count); }
Status search_reverse(int flag, int count) { return search_command(BACKWARD, flag, count); }
Status hunt_forward(int, int count) { return hunt_command(FORWARD, count); }
Status hunt_backward(int, int count) { return hunt_command(BACKWARD, count); }
