/*
 * Ties each $variable of the macro language to the editor state behind it. A row of env_table
 * pairs a name with a reader that returns text and an assigner that takes text; short ones are
 * lambdas inside the table, longer ones the functions above it. Numbers and truth values pass
 * through the value converters, while many readers copy their text into one result area in
 * g_macro, which the next such read overwrites. Many readers answer "ERROR" when the buffer or
 * window they need is absent. Assigners return a Status, and several also flag windows for
 * redrawing.
 */
#include "command/settings.h"
#include "command/startup_hint.h"
#include "edit/edit_commands.h"
#include "macro/env_vars.h"

#include <cstring>
#include <ctime>
#include <string>

#include "base/bounded_copy.h"
#include "command/key_names.h"
#include "command/key_table.h"
#include "command/prompt.h"
#include "command/key_table.h"
#include "edit/edit.h"
#include "command/input_method_typing.h"
#include "macro/macro_state.h"
#include "files/crypt.h"
#include "input_method/input_method.h"
#include "files/recovery.h"
#include "base/utf8.h"
#include "files/encoding_commands.h"
#include "screen/text_report.h"
#include "text/characters.h"
#include "files/file_io.h"
#include "macro/value.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/mode_line_extras.h"
#include "screen/clipboard.h"
#include "screen/wrap_layout.h"
#include "screen/screen_commands.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "screen/terminal_driver.h"
#include "edit/mouse_commands.h"
#include "screen/window_commands.h"
#include "search/search.h"
#include "spell/spell.h"
#include "system/spawn.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/undo.h"
#include "text/kill_buffer.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

MacroState& state() { return g_macro; }

// Texts built by a reader live here until the next such read.
const char* result(const char* text)
{
    // The copy is cut to fit, so a long $kill or $region reads back only its beginning. Copying
    // also lets a reader build its text in a local array that is gone once it returns.
    copy_bounded(state().variable_result, text, ARGUMENT_SIZE - 1);
    return state().variable_result;
}

const char* number(int n) { return number_to_text(n); }
const char* truth(bool b) { return truth_to_text(b); }
int value_number(const char* value) { return text_to_number(value); }

// Accepts and drops the value: assigning to a variable such as $time or $version changes nothing
// and still counts as success.
Status read_only(const char*) { return TRUE; }

Buffer* buffer() { return current_buffer(); }
Window* window() { return current_window(); }

// For assigners whose change shows in the mode line, such as a new buffer name. It only sets a
// flag on the current window; without a window it does nothing.
void mark_current_mode_line()
{
    if (window() != nullptr) {
        window()->flags |= WFMODE;
    }
}

// The name of what a hook runs, or the empty text.
const char* hook_name(Hook which)
{
    return result(empty_if_none(binding_name(hook_binding(which))));
}

Status assign_hook(Hook which, const char* value)
{
    KeyBinding* binding = hook_binding(which);
    if (binding != nullptr) {
        set_hook_binding(binding, 1, value);
    }
    return TRUE;
}

// At the end of a line there is no byte to look at, so the line break reads as 13, the same number
// assign_curchar takes for one.
const char* read_curchar()
{
    Window* w = window();
    if (w == nullptr || w->point_line == nullptr) {
        return "ERROR";
    }
    const Line* line = w->point_line;
    if (w->point_offset >= line->length) {
        return number(13);
    }
    // A UTF-8 buffer's character is its code point (an invalid byte its value).
    return number(character_code(line, w->point_offset, w->buffer->encoding));
}

// Replaces the character at point in three steps: delete the old one, insert the new one, step
// back onto it. Without the last step a following $curchar would read the character after the new
// one.
Status assign_curchar(const char* value)
{
    int c = value_number(value);
    Window* w = window();
    const Codec& codec = buffer_codec(w ? w->buffer : nullptr);
    const bool utf8 = !codec.single_byte();
    // Counted in bytes. One serves a single-byte buffer and the end of a line; inside a UTF-8 line
    // the codec gives the character's full length, 2 for U+00E9, so that none of its bytes is left
    // behind.
    int32_t old_length = 1;
    if (utf8 && w->point_offset < w->point_line->length)
        old_length = codec.length(w->point_line, w->point_offset);
    (void)text_reported(line_delete(old_length, false));
    Status inserted;
    unsigned char bytes[4];
    // In a UTF-8 buffer 0xE9 encodes to C3 A9, so n is 2 and both bytes go in as one run. For
    // 0x41, or for any value in a single-byte buffer, n is 0 and the low byte is inserted instead.
    int n = utf8 && c >= 0x80 ? codec.encode(static_cast<char32_t>(c), bytes) : 0;
    if (c == 13)
        inserted = text_reported(line_newline());
    else if (n > 0)
        inserted = text_reported(line_insert_run(bytes, n));
    else
        inserted = text_reported(line_insert(1, c & 0xFF));
    // Point steps back onto the new character only when there is one: a
    // read-only buffer refuses both edits and keeps point where it was.
    if (inserted == TRUE) {
        (void)backward_character(FALSE, 1);
    }
    return TRUE;
}

const char* read_cbflags()
{
    if (buffer() == nullptr) {
        return "ERROR";
    }
    // The eight flag bits are read as a signed number: 0x81 gives -127, not 129.
    return number(static_cast<int8_t>(buffer()->flags));
}

Status assign_cbflags(const char* value)
{
    if (buffer() == nullptr) {
        return FALSE;
    }
    // Only these two bits can be changed from a macro. The rest of the value is masked off here
    // and the buffer's other flags are carried over below, so writing back a whole $cbflags value
    // does not disturb them.
    int bits = value_number(value) & (BUFFER_INVISIBLE | BUFFER_CHANGED);
    buffer()->flags = static_cast<uint8_t>((buffer()->flags & ~(BUFFER_INVISIBLE | BUFFER_CHANGED)) | bits);
    mark_changed(WFMODE);
    return TRUE;
}

Status assign_cbufname(const char* value)
{
    if (buffer() == nullptr) {
        return FALSE;
    }
    // Restricted: no taking over the name of another file's buffer.
    if (restricted_mode()) {
        char name[BUFFER_NAME_SIZE];
        // Cut exactly as the assignment below cuts it, so the search is for the name that would
        // really be stored. An uncut long name could miss a buffer whose name equals the shortened
        // one.
        copy_bounded(name, value, BUFFER_NAME_SIZE - 1);
        Buffer* same = text_reported(buffer_find(name, false, 0));
        if (same != nullptr && same != buffer()) {
            return report_restricted();
        }
    }
    copy_bounded(buffer()->name, value, BUFFER_NAME_SIZE - 1);
    mark_current_mode_line();
    return TRUE;
}

Status assign_cfname(const char* value)
{
    if (buffer() == nullptr) {
        return FALSE;
    }
    // What change-file-name refuses in restricted mode, this refuses too.
    if (restricted_mode()) {
        return report_restricted();
    }
    // Whole: a name cut short would save the text to another file.
    buffer()->file_name = value;
    mark_current_mode_line();
    return TRUE;
}

Status assign_cmode(const char* value)
{
    if (buffer() == nullptr) {
        return FALSE;
    }
    // Replaces the whole set of mode bits, unlike $cbflags, so a macro that wants to change one
    // mode must read $cmode first and combine the bit with it.
    buffer()->modes = value_number(value);
    mark_current_mode_line();
    return TRUE;
}

Status assign_fcol(const char* value)
{
    if (window() == nullptr) {
        return FALSE;
    }
    int column = value_number(value);
    // A negative column becomes 0, the left edge. Moving the first column shifts the text in the
    // window's rows, not just its mode line, hence the second flag below.
    window()->first_column = column < 0 ? 0 : column;
    window()->flags |= WFHARD | WFMODE;
    return TRUE;
}

Status assign_hjump(const char* value)
{
    int n = value_number(value);
    int widest = terminal().columns - 1;
    if (n < 1) {
        n = 1;
    }
    // With 80 columns the jump is held to 1..79: 0 becomes 1 and 200 becomes 79. When the terminal
    // reports fewer than two columns, widest is below 1 and the upper limit is skipped, or it
    // would pull the jump under 1.
    if (n > widest && widest >= 1) {
        n = widest;
    }
    set_hjump(n);
    return TRUE;
}

const char* read_kill()
{
    // This string is destroyed on return, so the caller must get the copy made by result, not a
    // pointer into it.
    std::string text = kill_text();
    return result(text.c_str());
}

const char* read_lwidth()
{
    Window* w = window();
    if (w == nullptr || w->point_line == nullptr) {
        return "ERROR";
    }
    // A count of bytes, not of characters or screen columns: a two-byte UTF-8 character adds 2 and
    // a tab adds 1.
    return number(w->point_line->length);
}

Status assign_palette(const char* value)
{
    copy_bounded(state().palette_text, value, PALETTE_SIZE);
    // Applies the stored copy rather than value, so that $palette reads back the same text that
    // was applied.
    set_palette(state().palette_text);
    return TRUE;
}

Status assign_sres(const char* value)
{
    // A terminal may have no set_resolution function; the assignment then fails.
    if (terminal().set_resolution == nullptr) {
        return FALSE;
    }
    return terminal().set_resolution(value);
}

const char* read_sterm()
{
    char name[32] = {};
    key_name(search_terminator(), name);
    return result(name);
}

const char* read_target()
{
    // Reading has a side effect that assign_target depends on: it keeps the previous command's
    // flags. A macro can read $target, move about, then assign the value back and get the flags
    // back with it.
    state().saved_command_flags = last_command_flags();
    return number(goal_column());
}

Status assign_target(const char* value)
{
    set_goal_column(value_number(value));
    // Gives the running command the flags kept by the latest read of $target. They come from that
    // read, not from the value, so each assignment should follow a read of its own.
    set_this_command_flags(state().saved_command_flags);
    return TRUE;
}

const char* read_time()
{
    std::time_t now = std::time(nullptr);
    char text[64] = {};
    std::tm local{};
    // After either failure text cannot be used: a null means local was not filled in, and strftime
    // returns 0 when the result does not fit. %e pads a one-digit day with a space, which keeps
    // the columns aligned.
    if (localtime_r(&now, &local) == nullptr ||
        std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local) == 0) {
        return "ERROR";
    }
    return result(text);
}

const char* read_wline()
{
    return window() != nullptr ? number(window()->rows) : "ERROR";
}

Status assign_cwline(const char* value)
{
    // next_line takes a distance, so the wanted row is turned into one: with point in row 3, a
    // value of 10 passes 7 and a value of 1 passes -2.
    return next_line(TRUE, value_number(value) - point_row_in_window());
}

} // namespace

const char* current_line_text()
{
    static char text[128];
    Line* L = current_window()->point_line;
    // Leaves room for the NUL: a line of 200 bytes gives its first 127, with the terminator in
    // text[127]. The area is static, so the next call overwrites the text.
    int32_t n = L->length < 127 ? L->length : 127;
    std::memcpy(text, L->text, static_cast<size_t>(n));
    text[n] = '\0';
    return text;
}

// Rewrites the line with ordinary editing steps at point, so their order matters. The first step
// that fails ends the work and its status is returned; the $line row drops that status and reports
// TRUE.
Status set_current_line_text(const char* s)
{
    // A read-only buffer refuses before point moves.
    if (current_buffer()->modes & MODE_VIEW)
        return report_read_only();
    // The kill starts at point; from anywhere further right, the text before point would survive
    // in front of the new text.
    current_window()->point_offset = 0;
    Status status = kill_to_end_of_line(TRUE, 1);
    if (status != TRUE)
        return status;
    status = text_reported(line_insert_string(s));
    if (status != TRUE)
        return status;
    status = text_reported(line_newline());
    if (status != TRUE)
        return status;
    // After the line break point is below the new text; going up one line returns it to the line
    // that was replaced.
    Status moved = previous_text_line(TRUE, 1);
    if (moved != TRUE)
        return moved;
    return status;
}

// Sorted by name in byte order; find_environment_variable bisects it.
const EnvVariable env_table[ENV_VARIABLE_COUNT] = {
    {"acount", [] { return number(autosave_count()); },
     [](const char* v) { set_autosave_count(value_number(v)); return TRUE; }},
    {"asave", [] { return number(autosave_interval()); },
     [](const char* v) { set_autosave_interval(value_number(v)); return TRUE; }},
    {"bufhook", [] { return hook_name(Hook::Buffer); },
     [](const char* v) { return assign_hook(Hook::Buffer, v); }},
    {"cbflags", read_cbflags, assign_cbflags},
    {"cbufname", [] { return buffer() != nullptr ? static_cast<const char*>(buffer()->name) : "ERROR"; },
     assign_cbufname},
    {"cfname", [] { return buffer() != nullptr ? result(buffer()->file_name.c_str()) : "ERROR"; },
     assign_cfname},
    {"clipboard", [] { return truth(clipboard_enabled()); },
     [](const char* v) { set_clipboard_enabled(text_to_truth(v)); return TRUE; }},
    {"cmdhook", [] { return hook_name(Hook::Command); },
     [](const char* v) { return assign_hook(Hook::Command, v); }},
    {"cmode", [] { return buffer() != nullptr ? number(buffer()->modes) : "ERROR"; }, assign_cmode},
    {"curchar", read_curchar, assign_curchar},
    {"curcol", [] { return number(point_column(false)); },
     [](const char* v) { return move_to_column(value_number(v)); }},
    {"curline", [] { return number(point_line_number()); },
     [](const char* v) { return goto_line(TRUE, value_number(v)); }},
    {"curwidth", [] { return number(terminal().columns); },
     [](const char* v) { return change_screen_width(TRUE, value_number(v)); }},
    {"cwline", [] { return number(point_row_in_window()); }, assign_cwline},
    {"debug", [] { return truth(state().debug_macros); },
     [](const char* v) { state().debug_macros = text_to_truth(v); return TRUE; }},
    {"diagflag", [] { return truth(diagonal_drag()); },
     [](const char* v) { set_diagonal_drag(text_to_truth(v)); return TRUE; }},
    {"discmd", [] { return truth(discmd()); },
     [](const char* v) { set_discmd(text_to_truth(v)); return TRUE; }},
    {"disinp", [] { return truth(display_input()); },
     [](const char* v) { set_display_input(text_to_truth(v)); return TRUE; }},
    {"encoding", [] { return buffer() != nullptr ? encoding_name(buffer()->encoding) : "ERROR"; },
     assign_encoding_by_name},
    {"exbhook", [] { return hook_name(Hook::ExitBuffer); },
     [](const char* v) { return assign_hook(Hook::ExitBuffer, v); }},
    {"fcol", [] { return window() != nullptr ? number(window()->first_column) : "ERROR"; }, assign_fcol},
    {"fillcol", [] { return number(fill_column()); },
     [](const char* v) { set_fill_column_value(value_number(v)); return TRUE; }},
    {"flicker", [] { return truth(flicker()); },
     [](const char* v) { set_flicker(text_to_truth(v)); return TRUE; }},
    {"gflags", [] { return number(global_flags()); },
     [](const char* v) { set_global_flags(value_number(v)); return TRUE; }},
    {"gmode", [] { return number(global_modes()); },
     [](const char* v) { set_global_modes(value_number(v)); return TRUE; }},
    {"hardtab", [] { return number(tab_size()); },
     [](const char* v) { set_tab_size(value_number(v)); mark_all_windows(); return TRUE; }},
    {"helphint", [] { return truth(help_hint()); },
     [](const char* v) { set_help_hint(text_to_truth(v)); return TRUE; }},
    {"hjump", [] { return number(hjump()); }, assign_hjump},
    {"hscroll", [] { return truth(hscroll()); },
     [](const char* v) { set_hscroll(text_to_truth(v)); return TRUE; }},
    {"inputmethod", [] { return input_method_label(); }, choose_input_method},
    {"kill", read_kill, read_only},
    {"language", [] { return "Amharic"; }, read_only},
    {"lastkey", [] { return number(last_key()); },
     [](const char* v) { set_last_key(value_number(v)); return TRUE; }},
    {"lastmesg", [] { return result(last_message()); },
     [](const char* v) { set_last_message(v); return TRUE; }},
    {"line", [] { return empty_if_none(current_line_text()); },
     [](const char* v) { (void)set_current_line_text(v); return TRUE; }},
    {"lwidth", read_lwidth, read_only},
    {"match", [] { return result(empty_if_none(match_text())); }, read_only},
    {"modeflag", [] { return truth(modeflag()); },
     [](const char* v) { set_modeflag(text_to_truth(v)); mark_all_windows(); return TRUE; }},
    {"modeinput", [] { return truth(modeinput()); },
     [](const char* v) { set_modeinput(text_to_truth(v)); return TRUE; }},
    {"modepos", [] { return truth(modepos()); },
     [](const char* v) { set_modepos(text_to_truth(v)); return TRUE; }},
    {"msflag", [] { return truth(mouse_flag()); },
     [](const char* v) { set_mouse_flag(text_to_truth(v)); return TRUE; }},
    {"oldcrypt", [] { return truth(old_cipher()); },
     [](const char* v) { set_old_cipher(text_to_truth(v)); return TRUE; }},
    {"pagelen", [] { return number(terminal().last_row + 1); },
     [](const char* v) { return change_screen_size(TRUE, value_number(v)); }},
    {"palette", [] { return static_cast<const char*>(state().palette_text); }, assign_palette},
    {"pending", [] { return truth(key_ready()); }, read_only},
    {"progname", [] { return "Ovrelwrite"; }, read_only},
    {"ram", [] { return "0"; }, read_only},
    {"readhook", [] { return hook_name(Hook::Read); },
     [](const char* v) { return assign_hook(Hook::Read, v); }},
    {"recovery", [] { return number(recovery_seconds()); },
     [](const char* v) { set_recovery_seconds(value_number(v)); return TRUE; }},
    {"region", [] { const char* r = region_text(); return r != nullptr ? result(r) : "ERROR"; }, read_only},
    {"replace", [] { return result(replacement_text()); },
     [](const char* v) { set_replacement_text(v); return TRUE; }},
    {"rval", [] { return number(last_program_result()); }, read_only},
    {"search", [] { return result(search_pattern()); },
     [](const char* v) { set_search_pattern(v); return TRUE; }},
    {"seed", [] { return number(state().random_seed); },
     [](const char* v) { state().random_seed = text_to_number(v); return TRUE; }},
    {"softtab", [] { return number(soft_tab_size()); },
     [](const char* v) { set_soft_tab_size(value_number(v)); mark_all_windows(); return TRUE; }},
    {"softwrap", [] { return window() != nullptr ? truth(window_wraps(window())) : "ERROR"; },
     [](const char* v) { set_window_wraps(window(), text_to_truth(v)); return TRUE; }},
    {"spell", [] { return truth(spell_enabled()); },
     [](const char* v) { Status s = set_spell_enabled(text_to_truth(v)); mark_all_windows(); return s; }},
    {"spelllat", [] { return result(spell_latin_language()); },
     [](const char* v) { Status s = set_spell_latin_language(v); mark_all_windows(); return s; }},
    {"sres", [] { return result(empty_if_none(screen_resolution())); }, assign_sres},
    {"ssave", [] { return truth(safe_save_enabled()); },
     [](const char* v) { set_safe_save(text_to_truth(v)); return TRUE; }},
    {"sscroll", [] { return truth(sscroll()); },
     [](const char* v) { set_sscroll(text_to_truth(v)); return TRUE; }},
    {"status", [] { return truth(state().command_status != FALSE); },
     [](const char* v) { state().command_status = text_to_truth(v) ? TRUE : FALSE; return TRUE; }},
    {"sterm", read_sterm,
     [](const char* v) { set_search_terminator(parse_key_name(v)); return TRUE; }},
    {"target", read_target, assign_target},
    {"time", read_time, read_only},
    {"tpause", [] { return number(terminal().pause); },
     [](const char* v) { terminal().pause = value_number(v); return TRUE; }},
    {"undolimit", [] { return number(static_cast<int>(undo_limit() > INT32_MAX ? INT32_MAX : undo_limit())); },
     [](const char* v) { set_undo_limit(value_number(v)); return TRUE; }},
    {"version", [] { return "3.10"; }, read_only},
    {"wline", read_wline, [](const char* v) { return resize_window(TRUE, value_number(v)); }},
    {"wraphook", [] { return hook_name(Hook::Wrap); },
     [](const char* v) { return assign_hook(Hook::Wrap, v); }},
    {"writehook", [] { return hook_name(Hook::Write); },
     [](const char* v) { return assign_hook(Hook::Write, v); }},
    {"xpos", [] { return number(mouse_column()); },
     [](const char* v) { set_mouse_position(value_number(v), mouse_row()); return TRUE; }},
    {"ypos", [] { return number(mouse_row()); },
     [](const char* v) { set_mouse_position(mouse_column(), value_number(v)); return TRUE; }},
};
