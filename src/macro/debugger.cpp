/*
 * Shows a macro line before it runs and acts on single keys until one of them runs the line or
 * aborts the macro. An expression is evaluated by making a "set %track" command line of it,
 * running that line and reading the user variable back. The line for a tracked expression is kept
 * in the shared macro state and run again each time the step is composed.
 */
#include "macro/debugger.h"

#include <cstdio>
#include <cstring>

#include "base/bounded_copy.h"
#include "command/commands.h"
#include "command/key_table.h"
#include "command/prompt.h"
#include "command/key_table.h"
#include "macro/macro_state.h"
#include "macro/command_line.h"
#include "macro/macro_commands.h"
#include "macro/value.h"
#include "macro/variables.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "text/buffer.h"

namespace {

MacroState& state() { return g_macro; }

constexpr int MESSAGE_AREA = 128;
constexpr const char* HELP_TEXT =
    "(e)val exp, (c/x)ommand, (t)rack exp, (^G)abort, <SP>exec, <META> stop debug";
constexpr const char* TRACK_PREFIX = "set %track ";

// Runs a command line without disturbing $status.
void run_quietly(const char* text)
{
    // The macro may test the status on its next line, so it must find what its own last command
    // left there.
    int saved = state().command_status;
    (void)execute_command_text(text);
    state().command_status = saved;
}

// Runs fn with $discmd and $disinp on.
template <typename F>
void with_display_on(F fn)
{
    // The macro may have turned either setting off, and the user still has to see the prompt and
    // what is typed.
    bool shown = discmd();
    bool echoed = display_input();
    set_discmd(true);
    set_display_input(true);
    fn();
    set_discmd(shown);
    set_display_input(echoed);
}

// The debugger runs inside a macro line; what the user runs from it must
// ask the user, not take the words left on that line.
template <class F>
void from_the_keyboard(F fn)
{
    const bool executing = state().executing_command_line;
    state().executing_command_line = false;
    with_display_on(fn);
    state().executing_command_line = executing;
}

// Asks for an expression and makes "set %track <expression>" of it.
Status ask_expression(char* line, int size)
{
    char expression[TRACK_SIZE] = {};
    Status status = FALSE;
    with_display_on([&] { status = read_string("Exp: ", expression, TRACK_SIZE, CONTROL_FLAG | 'M'); });
    if (status != TRUE) {
        return status;
    }
    std::snprintf(line, static_cast<size_t>(size), "%s%s", TRACK_PREFIX, expression);
    return TRUE;
}

} // namespace

void double_percent_signs(char* text, int size)
{
    // A doubling needs length + 2 bytes: the text, one more sign and the NUL. "a%b" becomes "a%%b"
    // in 5 bytes, but with a size of 4 it is cut to "a".
    size_t length = std::strlen(text);
    for (size_t i = 0; text[i] != '\0'; ++i) {
        if (text[i] != '%') {
            continue;
        }
        if (length + 2 > static_cast<size_t>(size)) {
            text[i] = '\0';   // no room for the pair: the text ends here
            return;
        }
        // The move starts at the sign itself and takes the NUL along, which leaves the sign in
        // both places. The second step of i then passes the copy, or it would be doubled again.
        std::memmove(text + i + 1, text + i, length - i + 1);
        ++length;
        ++i;
    }
}

void show_composed(const char* text)
{
    char area[2 * MESSAGE_AREA];
    // At most 127 characters are taken, so even a text of nothing but percent signs, doubled to
    // 254, fits the 256-byte area with its NUL.
    int width = terminal().columns - 1;
    if (width < 1 || width > MESSAGE_AREA - 1) {
        width = MESSAGE_AREA - 1;
    }
    copy_bounded(area, text, width);
    double_percent_signs(area, sizeof area);
    message_force(area);
}

Status macro_debugger(Buffer* buffer, const char* text)
{
    char step[2 * MESSAGE_AREA];
    bool compose = true;
    for (;;) {
        // The step text is built anew only after a key that may have changed it; the help text
        // therefore stays up until such a key.
        if (compose) {
            char tracked[MESSAGE_AREA] = {};
            if (state().track_command[0] != '\0') {
                run_quietly(state().track_command);
                std::snprintf(tracked, sizeof tracked, "[=%s]", read_user_variable("track"));
            }
            std::snprintf(step, sizeof step, "<<<%s%s:%s>>>", tracked, buffer->name, text);
            compose = false;
        }
        show_composed(step);
        (void)update_display(true);
        KeyCode key = get_key();
        // The key is matched by the command bound to it, so whichever key is bound to meta_prefix
        // ends debugging. The current line still runs, and the following ones no longer stop here.
        const KeyBinding* binding = find_binding(key);
        if (binding != nullptr && binding->kind == BINDING_COMMAND && binding->command == meta_prefix) {
            state().debug_macros = false;
            return TRUE;
        }
        if (key == abort_key()) {
            return FALSE;
        }
        switch (key) {
        case ' ':
            return TRUE;
        case '?':
            std::snprintf(step, sizeof step, "%s", HELP_TEXT);
            break;
        case 'c':
            from_the_keyboard([] { (void)execute_command_line(FALSE, 1); });
            compose = true;
            break;
        case 'x':
            from_the_keyboard([] {
                int saved = state().command_status;
                (void)execute_named_command(FALSE, 1);
                state().command_status = saved;
            });
            compose = true;
            break;
        case 'e': {
            // The prefix takes 11 characters, so the longest expression and the NUL fit in the 16
            // bytes added.
            char line[TRACK_SIZE + 16];
            if (ask_expression(line, sizeof line) == TRUE) {
                run_quietly(line);
                // The value replaces the step on the message line until a key is pressed; that key
                // is used up and not taken as a debugger command.
                char shown[MESSAGE_AREA];
                std::snprintf(shown, sizeof shown, " = [%s]", read_user_variable("track"));
                show_composed(shown);
                (void)get_key();
            }
            break;
        }
        case 't': {
            char line[TRACK_SIZE + 16];
            if (ask_expression(line, sizeof line) == TRUE) {
                // Stored only when the prompt was answered, so a cancelled one leaves the former
                // tracking in place.
                copy_bounded(state().track_command, line, TRACK_SIZE - 1);
            }
            compose = true;
            break;
        }
        default:
            ring_bell();
            compose = true;
            break;
        }
    }
}
