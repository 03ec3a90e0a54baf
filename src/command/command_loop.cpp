#include "command/command_loop.h"
#include "files/recovery.h"

#include <string>

#include "command/commands.h"
#include "edit/key_case.h"
#include "edit/mouse_wheel.h"
#include "command/key_table.h"
#include "command/input_method_typing.h"
#include "command/keyboard_macro.h"
#include "command/prompt.h"
#include "command/transliteration.h"
#include "edit/c_mode.h"
#include "edit/case_tables.h"
#include "command/command_state.h"
#include "files/emergency_save.h"
#include "text/characters.h"
#include "screen/clipboard.h"
#include "screen/display.h"
#include "screen/screen_settings.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "screen/terminal_driver.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/settings.h"
#include "text/undo.h"
#include "text/window.h"

#include "command/options.h"
#include "edit/edit.h"
#include "macro/command_line.h"
#include "screen/text_report.h"

namespace {

CommandState& state() { return g_command; }

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// An Alt key that has no binding of its own is its Meta key, as terminal
// users expect (Alt-x, Alt-f); the Ethiopic input keys keep their meaning.
KeyCode alt_as_meta(KeyCode c)
{
    const CommandState& s = state();
    if (!(c & ALT_FLAG) || (c & (FUNCTION_FLAG | MOUSE_FLAG | CHARACTER_FLAG)) ||
        c == s.ethiopic_on_key || c == s.ethiopic_off_key || find_binding(c))
        return c;
    return (c & ~ALT_FLAG) | META_FLAG;
}

// Keys typed as M-digits: "Arg:" while only a minus sign is typed.
KeyCode gather_meta_digits(KeyCode c, int& count)
{
    int16_t n = 0;
    int sign = 1;
    KeyCode k = c & ~META_FLAG;
    while (is_digit(k) || k == '-') {
        if (k == '-') {
            if (sign == -1 || n != 0)
                break;
            sign = -1;
        } else {
            n = static_cast<int16_t>(n * 10 + (k - '0'));
        }
        if (n == 0 && sign == -1)
            message_write("Arg:");
        else
            message_write("Arg: %d", static_cast<int16_t>(n * sign));
        k = get_key();
    }
    count = static_cast<int16_t>(n * sign);
    return k;
}

// Keys after ^U: more ^U multiply by 4, digits replace the 4, "-" negates.
KeyCode gather_universal_argument(int& count)
{
    int16_t n = 4;
    int sign = 0;
    message_write("Arg: 4");
    KeyCode k;
    for (;;) {
        k = get_key();
        if (k == state().universal_argument_key) {
            int16_t product = static_cast<int16_t>(n * 4);
            n = ((n > 0) == (product > 0)) ? product : 1;
        } else if (k == '-') {
            if (sign != 0)
                break;
            n = 0;
            sign = -1;
        } else if (is_digit(k)) {
            if (sign == 0) {
                n = 0;
                sign = 1;
            }
            n = static_cast<int16_t>(10 * n + (k - '0'));
        } else {
            break;
        }
        int shown = sign >= 0 ? n : (n == 0 ? -1 : -n);
        message_write("Arg: %d", static_cast<int16_t>(shown));
    }
    if (sign == -1) {
        if (n == 0)
            n = 1;
        n = static_cast<int16_t>(-n);
    }
    count = n;
    return k;
}

Status self_insert(KeyCode c, int count)
{
    CommandState& s = state();
    Buffer* b = current_buffer();
    Window* w = current_window();
    if (c == ' ' && b && (b->modes & MODE_WRAP) && fill_column() > 0 && count >= 0 &&
        point_column(false) > fill_column() && !(b->modes & MODE_VIEW))
        (void)execute_hook(Hook::Wrap);
    if ((c < 0x20 || c > 0xFF) && !is_character_key(c)) {
        ring_bell();
        message_write(msg(Msg::KeyNotBound));
        set_last_command_flags(0);
        return FALSE;
    }
    if (count <= 0) {
        set_last_command_flags(0);
        return count == 0 ? TRUE : FALSE;
    }
    set_this_command_flags(0);
    if (b && w && (b->modes & MODE_OVER) && w->point_offset < w->point_line->length) {
        int at = w->point_line->text[w->point_offset];
        // Over a tab, insert until the last column of its tab stop is reached.
        int size = tab_size() > 0 ? tab_size() : 1;
        if (at != '\t' || w->point_offset % size == size - 1)
            (void)text_reported(line_delete(character_length(w->point_line, w->point_offset, b->encoding), false));
    }
    bool cmode = b && (b->modes & MODE_CMODE);
    Status status;
    if (is_character_key(c))
        status = text_reported(insert_character(key_character(c), count));
    else if (cmode && c == '}')
        status = insert_closing_fence(count, c);
    else if (cmode && c == '#')
        status = insert_hash_mark(count, c);
    else
        status = text_reported(line_insert(count, c));
    if (status == TRUE)
        s.self_inserted = c;
    if (cmode && (c == ')' || c == ']' || c == '}'))
        (void)flash_matching_fence(c);
    if (b && (b->modes & MODE_ASAVE)) {
        // Counts keys, not characters.
        if (--s.autosave_count <= 0) {
            (void)update_screen(FALSE, 0);
            (void)save_file(FALSE, 0);
            s.autosave_count = s.autosave_interval;
        }
    }
    set_last_command_flags(this_command_flags());
    return status;
}

} // namespace

Status request_stop(int status)
{
    state().stop_requested = 1;
    state().exit_status = static_cast<int16_t>(status);
    return TRUE;
}

bool stop_requested() { return state().stop_requested != 0; }

void editor_init(const char* first_buffer_name)
{
    CommandState& s = state();
    for (KeyBinding& h : s.hooks)
        h = default_hook(default_nop_hook());
    *hook_binding(Hook::Wrap) = default_hook(default_wrap_hook());

    Buffer* b = text_reported(buffer_find(first_buffer_name, true, 0));
    Buffer* list = text_reported(buffer_find("[List]", true, BUFFER_INVISIBLE));
    Window* w = new (std::nothrow) Window{};
    if (!b || !list || !w) {
        delete w;
        (void)request_stop(1);
        return;
    }
    set_new_file_form(b, default_encoding());
    set_current_buffer(b);
    w->next = nullptr;
    w->buffer = b;
    w->top_line = b->header_line;
    w->point_line = b->header_line;
    w->point_offset = 0;
    clear_window_marks(w);
    w->top_row = 0;
    w->rows = terminal().last_row - 1;
    w->force_row = 0;
    w->flags = WFMODE | WFHARD;
    w->foreground = global_foreground();
    w->background = global_background();
    w->first_column = 0;
    set_window_list(w);
    set_current_window(w);
    b->window_count = 1;
}

Status editor_open(int argc, char** argv)
{
    CommandState& s = state();
    s.stop_requested = 0;
    if (screen_init() != TRUE && !s.stop_requested)
        (void)request_stop(1);
    if (s.stop_requested)
        return FALSE;
    editor_init("main");
    if (s.stop_requested)
        return FALSE;
    init_user_variables();
    case_tables_init();
    if (argc > 0)
        process_command_line(argc, argv);
    return TRUE;
}

int editor_main(int argc, char** argv)
{
    int early = early_command_line(argc, argv);
    if (early >= 0)
        return early;
    int status;
    recovery_start();
    if (editor_open(argc, argv) == TRUE)
        status = command_loop();
    else
        status = state().exit_status;
    // A terminate that came while a start-up file or a command ran, without
    // a key read since, still ends the editor as terminated.
    if (int signal = ending_signal(); signal != 0)
        status = 128 + signal;
    else
        recovery_remove_all();  // a normal exit keeps nothing to recover
    screen_close();
    return status;
}

namespace {

// Pasted text goes in as it is: no transliteration, no key bindings, and a
// pasted letter never combines with a vowel typed after it.
void insert_pasted(KeyCode c)
{
    CommandState& s = state();
    s.previous_key = 0;
    s.previous_inserted = false;
    // The count of bytes that were not UTF-8 stays in sight to the end.
    if (message_present() && s.pasted_invalid_bytes == 0)
        message_erase();
    Buffer* b = current_buffer();
    if (!b)
        return;
    if (b->modes & MODE_VIEW) {
        (void)report_read_only();
        return;
    }
    if (is_character_key(c)) {
        (void)text_reported(insert_character(key_character(c), 1));
        return;
    }
    const int ch = key_to_char(c) & 0xFF;
    undo_command_start(UNDO_PASTED);
    (void)(ch == '\r' ? text_reported(line_newline()) : text_reported(line_insert(1, ch)));
    if (ch >= 0x80) {
        // A byte that was not UTF-8 (a character arrives as itself): it
        // went in as it is, as the file reader keeps one, and is counted.
        std::string count = std::to_string(++s.pasted_invalid_bytes);
        message_write(msg(Msg::PasteInvalidBytes), count.c_str());
    }
}

} // namespace

void command_loop_pass()
{
    CommandState& s = state();
    if (!s.loop_started) {
        s.loop_started = true;
        set_last_command_flags(0);
        s.previous_key = 0;
    }
    settle_composition();
    int saved_flags = last_command_flags();
    (void)execute_hook(Hook::Command);
    set_last_command_flags(saved_flags);
    (void)update_display(false);

    const int macro_mark = keyboard_macro_position();
    KeyCode c = get_key();
    if (is_character_key(c) ? s.character_pasted : input_pasted()) {
        s.typing = {};
        (void)end_composition(0, macro_mark);
        insert_pasted(c);
        return;
    }
    s.pasted_invalid_bytes = 0;
    const bool switched = ethiopic_switch_key(c);

    if (message_present()) {
        message_erase();
        (void)update_display(false);
    }
    // A switch key that is bound to nothing has done its work: the mode
    // line shows the new state, and no "not bound" follows.
    // What an input method was composing goes in first.
    if (switched && !find_binding(c)) {
        s.typing = {};
        (void)end_composition(c, macro_mark);
        set_last_command_flags(0);
        return;
    }
    // So is a step of the mouse wheel: the window under the pointer scrolls.
    if (is_wheel_key(c) && !find_binding(c)) {
        (void)end_composition(c, macro_mark);
        (void)wheel_scroll((c & 0xFF) == MOUSE_WHEEL_UP ? -1 : 1);
        return;
    }
    // Only a plain printable key, typed with nothing pending, is Ethiopic
    // input; anything else ends what the keys before it could combine with.
    const bool typing = s.ethiopic_input && s.pending_prefix == 0 && c >= 0x20 && c < 0x7F &&
                        !find_binding(c);
    if (typing) {
        c = input_method_typing() ? type_input_method_key(c, macro_mark) : type_ethiopic_key(c);
        if (c < 0) {
            set_last_command_flags(0);
            return;
        }
    } else {
        s.typing = {};
        if (end_composition(c, macro_mark)) {
            set_last_command_flags(0);
            return;
        }
        c = alt_as_meta(c);
    }
    int flag = FALSE;
    int count = 1;
    if (s.pending_prefix != 0) {
        int ch = c & 0xFF;
        c = (c & ~0xFF) | key_upper(ch);
        c |= s.pending_prefix;
        flag = s.pending_flag;
        count = s.pending_count;
        s.pending_prefix = 0;
    }
    if ((c & META_FLAG) && (is_digit(c & ~META_FLAG) || (c & ~META_FLAG) == '-') &&
        !find_binding(c)) {
        flag = TRUE;
        c = gather_meta_digits(c, count);
    }
    if (c == s.universal_argument_key) {
        flag = TRUE;
        c = gather_universal_argument(count);
    }
    s.self_inserted = -1;
    // A replayed keyboard macro stays in the step of the key that started it.
    s.key_starts_step = !keyboard_macro_playing();
    (void)execute_key(c, flag, count);
    s.key_starts_step = false;
    clipboard_offer_kill();
    // Only what went in just before point may combine with the next key.
    if (!typing || s.self_inserted != c)
        s.typing = {};
}

int command_loop()
{
    while (!state().stop_requested)
        command_loop_pass();
    return state().exit_status;
}

Status execute_key(KeyCode c, int flag, int count)
{
    KeyBinding* b = find_binding(c);
    CommandState& s = state();
    if (s.key_starts_step) {
        // A key the loop read starts a step of the history, or goes on with
        // a run of typed characters.
        s.key_starts_step = false;
        undo_command_start(!b && !flag && c >= 0x20 && c <= 0xFF ? static_cast<int>(c) : -1);
    }
    if (b) {
        set_this_command_flags(0);
        Status status = execute_binding(b, flag, count);
        set_last_command_flags(this_command_flags());
        return status;
    }
    return self_insert(c, count);
}
