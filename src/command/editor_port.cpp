/*
 * Forwards calls made on the port object to the command, macro, file and screen functions that do
 * the work. The state kept between calls here is answer_typing_, carried from one answer key to
 * the next, so reset_answer() belongs before a new answer. Termination saves first and then
 * requests a stop with status 128 plus the signal number, so signal 15 gives 143.
 */
#include "command/editor_port.h"

#include "command/command_loop.h"
#include "command/input_label.h"
#include "command/input_method_typing.h"
#include "command/key_table.h"
#include "command/keyboard_macro.h"
#include "command/prompt.h"
#include "command/settings.h"
#include "command/transliteration.h"
#include "files/emergency_save.h"
#include "files/file_commands.h"
#include "macro/command_line.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "screen/terminal_driver.h"
#include "text/buffer.h"

Status EditorPort::yes_no(const char* prompt) { return keyboard_yes_no(prompt); }

Status EditorPort::string(const char* prompt, char* buffer, int size, KeyCode terminator)
{
    return keyboard_string(prompt, buffer, size, terminator);
}

Buffer* EditorPort::buffer(const char* prompt, const char* default_name, bool create)
{
    return keyboard_buffer(prompt, default_name, create);
}

const char* EditorPort::file_name(const char* prompt) { return keyboard_file_name(prompt); }
bool EditorPort::scripted() { return macro_executing(); }
int EditorPort::raw_key() { return next_raw_key(); }
KeyCode EditorPort::key() { return next_key(); }
bool EditorPort::replaying() { return keyboard_macro_playing(); }
// The leading :: picks the free function; without it the name would find this member and the call
// would recurse without end.
KeyCode EditorPort::complete_key(int first) { return ::complete_key(first); }

bool EditorPort::switch_key(KeyCode key) { return ethiopic_switch_key(key); }
const char* EditorPort::input_label() { return input_state_label(); }
// Clears both halves of the answer state: the typing state held in this object and the edit state
// kept behind reset_answer_edit().
void EditorPort::reset_answer()
{
    answer_typing_ = {};
    reset_answer_edit();
}

// The composing step sees the key first, and a true result means it has dealt with the key. Only a
// key it declines reaches the ordinary typing step, so one key is not applied to the answer twice.
bool EditorPort::type_answer_key(KeyCode key, const char* text, int n, bool utf8, AnswerEdit& edit)
{
    if (compose_answer_edit(key, utf8, edit))
        return true;
    return ::type_answer_key(answer_typing_, key, text, n, utf8, edit);
}

int EditorPort::answer_character(char32_t cp, bool utf8, char bytes[4])
{
    return ::answer_character(cp, utf8, bytes);
}

void EditorPort::say(Msg role) { message_say(role); }

void EditorPort::say_texts(Msg role, const char* first, const char* second)
{
    message_say_texts(role, first, second);
}

const char* EditorPort::text(Msg role) { return msg(role); }
void EditorPort::bell() { ring_bell(); }
void EditorPort::take_typeahead() { terminal_take_typeahead(); }

// A buffer named on the command line is read when it is first shown.
Status EditorPort::buffer_first_shown(Buffer* buffer)
{
    return read_into_buffer(buffer->file_name.c_str());
}

// The text store asks before it empties a buffer a macro runs from.
bool EditorPort::buffer_running(const Buffer* buffer) { return ::buffer_running(buffer); }
void EditorPort::buffer_deleted(const Buffer* buffer) { forget_macro_buffer(buffer); }
Status EditorPort::run_hook(Hook which) { return run_bound_hook(which); }

// Ended by the host: the user's text is saved before anything else runs.
void EditorPort::terminate(int signal)
{
    (void)emergency_save(signal);
    (void)request_stop(128 + signal);
}

// The port is constructed on the first call and every caller gets the same object, so they also
// share its answer_typing_.
EditorPort& editor_port()
{
    static EditorPort port;
    return port;
}
