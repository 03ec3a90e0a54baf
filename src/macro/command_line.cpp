/*
 * Splits command lines into tokens and runs each line as an editor command or as a procedure held
 * in a bracketed buffer. The unread rest of the line lives in the shared macro state, and each
 * argument taken moves it on, so a command gets its answers in the order they stand. A flag in the
 * same state decides whether a prompt is answered from the line or by the user. Running a line
 * puts both back afterwards, which lets lines nest.
 */
#include "macro/command_line.h"

#include <cstdio>
#include <cstring>

#include "base/bounded_copy.h"
#include "command/key_table.h"
#include "command/prompt.h"
#include "command/key_table.h"
#include "macro/macro_state.h"
#include "files/file_commands.h"
#include "macro/value.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/text_report.h"
#include "text/buffer.h"
#include "text/settings.h"

namespace {

MacroState& state() { return g_macro; }

int escaped(int c)
{
    switch (c) {
    case 'b': return 8;
    case 'f': return 12;
    case 'l': return 10;
    case 'n':
    case 'r': return 13;
    case 't': return 9;
    default: return c;
    }
}

// Runs a procedure's buffer count times, one nesting level deeper.
Status run_procedure(Buffer* buffer, int count)
{
    // A count of zero or less runs nothing and still gives TRUE; the first pass that fails ends
    // the repeats.
    Status status = TRUE;
    while (count > 0) {
        --count;
        status = execute_buffer_lines(buffer);
        if (status != TRUE) {
            break;
        }
    }
    return status;
}

} // namespace

// The blank or closing quote that ends the token is consumed with it. From "a b" c, quotes
// included, area gets "a b with its opening quote, and the returned rest is a blank and c.
const char* next_token(const char* source, char* area, int size)
{
    const char* p = source;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    bool quoted = false;
    int stored = 0;
    auto store = [&](int c) {
        // With size 4, three characters are stored and the NUL still fits. Further ones are
        // scanned but dropped, so the returned position does not depend on the room in area.
        if (--size > 0) {
            area[stored++] = static_cast<char>(c);
        }
    };
    while (*p != '\0') {
        int c = static_cast<unsigned char>(*p);
        if (c == '~') {
            if (p[1] == '\0') {
                ++p;
                break;
            }
            // An escaped character is stored before the tests for blanks and quotes, so ~" neither
            // opens nor closes a group.
            store(escaped(static_cast<unsigned char>(p[1])));
            p += 2;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            ++p;
            break;
        }
        if (quoted && c == '"') {
            ++p;
            break;
        }
        if (c == '"') {
            quoted = true;
        }
        store(c);
        ++p;
    }
    area[stored] = '\0';
    return p;
}

Status read_argument(const char* prompt, char* area, int size, KeyCode end_key)
{
    if (!state().executing_command_line) {
        return read_string(prompt, area, size, end_key);
    }
    state().execution_text = next_token(empty_if_none(state().execution_text), area, size);
    const char* value = evaluate_token(area);
    if (value == nullptr) {
        return FALSE;
    }
    copy_bounded(area, value, size - 1);
    return TRUE;
}

Status next_argument(char* area)
{
    // The flag is forced on for this one read so that the argument comes from the line even where
    // a prompt would otherwise ask the user.
    bool saved = state().executing_command_line;
    state().executing_command_line = true;
    Status status = read_argument("", area, ARGUMENT_SIZE, CONTROL_FLAG | 'M');
    state().executing_command_line = saved;
    return status;
}

bool macro_executing() { return state().executing_command_line; }

Status macro_next_argument(char* buffer, int size)
{
    if (size <= 0) {
        return FALSE;
    }
    return read_argument("", buffer, size, CONTROL_FLAG | 'M');
}

const char* macro_next_token_literal()
{
    if (!state().executing_command_line) {
        return nullptr;
    }
    state().execution_text = next_token(empty_if_none(state().execution_text),
                                        state().literal_token, ARGUMENT_SIZE);
    return state().literal_token[0] != '\0' ? state().literal_token : nullptr;
}

const char* execution_text() { return state().execution_text; }

void set_execution_text(const char* text) { state().execution_text = text; }

Status execute_command_text(const char* text)
{
    if (state().skip_level != 0) {
        return TRUE;
    }
    const char* saved_text = state().execution_text;
    state().execution_text = text;
    int flag = FALSE;
    int count = 1;
    set_last_command_flags(this_command_flags());
    set_this_command_flags(0);

    char token[ARGUMENT_SIZE];
    Status status = next_argument(token);
    // A first token that is not a command is the repeat count. It is evaluated before it becomes a
    // number, and flag tells the command that a count was given; the token after it names the
    // command.
    if (status == TRUE && token_kind(token) != TOKEN_COMMAND) {
        flag = TRUE;
        copy_bounded(token, empty_if_none(evaluate_token(token)), ARGUMENT_SIZE - 1);
        count = text_to_number(token);
        status = next_argument(token);
    }
    if (status != TRUE) {
        state().execution_text = saved_text;
        return status;
    }

    CommandFunction command = find_command(token);
    bool saved_executing = state().executing_command_line;
    if (command != nullptr) {
        state().executing_command_line = true;
        status = text_reported(command(flag, count));
        state().command_status = status;
    } else {
        // A procedure: its bracketed name must fit a buffer name, else it
        // cannot exist.
        char name[BUFFER_NAME_SIZE];
        // snprintf returns the length it wanted, so a result of BUFFER_NAME_SIZE or more means the
        // name was cut, and a cut name could match another buffer.
        int length = std::snprintf(name, sizeof name, "[%s]", token);
        Buffer* buffer = length < BUFFER_NAME_SIZE ? text_reported(buffer_find(name, false, 0)) : nullptr;
        if (buffer == nullptr) {
            message_write(msg(Msg::MacroNoSuchCommand));
            state().execution_text = saved_text;
            return FALSE;
        }
        state().executing_command_line = true;
        status = run_procedure(buffer, count);
        state().command_status = status;
    }
    state().executing_command_line = saved_executing;
    state().execution_text = saved_text;
    return status;
}

Status execute_command_file(const char* path)
{
    char name[BUFFER_NAME_SIZE] = {};
    buffer_name_from_file(name, path);
    make_unique_buffer_name(name);
    Buffer* buffer = text_reported(buffer_find(name, true, 0));
    if (buffer == nullptr) {
        return FALSE;
    }
    buffer->modes = MODE_VIEW;
    Buffer* former = current_buffer();
    set_current_buffer(buffer);
    Status status = read_into_buffer(path);
    // The former buffer comes back before the status is tested, so a failed read does not leave
    // the editor in the new one.
    set_current_buffer(former);
    if (status != TRUE) {
        return status;
    }
    status = execute_buffer_lines(buffer);
    if (status != TRUE) {
        return status;
    }
    // A buffer that a window has come to show is kept.
    if (buffer->window_count == 0) {
        (void)text_reported(buffer_delete(buffer));
    }
    return TRUE;
}
