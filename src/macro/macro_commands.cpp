// The commands that run command lines, procedures, buffers, files and
// numbered macros, and that store procedures and macros.
#include <cstdio>
#include <cstring>

#include "base/bounded_copy.h"
#include "command/key_table.h"
#include "command/prompt.h"
#include "macro/macro_state.h"
#include "macro/command_line.h"
#include "macro/value.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/text_report.h"
#include "text/buffer.h"
#include "text/settings.h"

namespace {

MacroState& state() { return g_macro; }

// Return arrives as Control-M; it ends each typed argument here.
constexpr KeyCode RETURN_KEY = CONTROL_FLAG | 'M';
constexpr int FIRST_MACRO = 1;
constexpr int LAST_MACRO = 40;

void macro_buffer_name(int k, char* name)
{
    // Storing and running both build the name here, so they agree: macro 7 is "[Macro 07]".
    std::snprintf(name, BUFFER_NAME_SIZE, "[Macro %02d]", k);
}

// Runs a buffer count times; the first status that is not TRUE ends it.
Status run_buffer(Buffer* buffer, int count)
{
    // A count of zero or less runs nothing and still gives TRUE.
    while (count-- > 0) {
        Status status = execute_buffer_lines(buffer);
        if (status != TRUE) {
            return status;
        }
    }
    return TRUE;
}

// Finds or creates the invisible buffer and directs storing to it. Clearing it first lets a second
// definition replace the earlier one instead of adding to it. The state changes only once there is
// a buffer, so a failure here leaves storing as it was.
Status start_storing(const char* name, Msg cannot_create)
{
    Buffer* buffer = text_reported(buffer_find(name, true, BUFFER_INVISIBLE));
    if (buffer == nullptr) {
        message_write(msg(cannot_create));
        return FALSE;
    }
    (void)text_reported(buffer_clear(buffer));
    state().storing_lines = true;
    state().store_target = buffer;
    return TRUE;
}

Status ask_name(Msg prompt, char* name, int size)
{
    return read_argument(msg(prompt), name, size, RETURN_KEY);
}

// A procedure's buffer, or none when the bracketed name cannot be a buffer name.
Buffer* procedure_buffer(const char* name)
{
    char bracketed[BUFFER_NAME_SIZE];
    int length = std::snprintf(bracketed, sizeof bracketed, "[%s]", name);
    // snprintf returns the length it needed, so a result of BUFFER_NAME_SIZE or more means the
    // text was cut. The brackets and NUL leave BUFFER_NAME_SIZE - 3 characters for the name
    // itself. The look-up does not create a missing buffer.
    return length < BUFFER_NAME_SIZE ? text_reported(buffer_find(bracketed, false, 0)) : nullptr;
}

// The macro number is a template argument, which gives each number its own function with the
// signature of a command. count is therefore free to mean repetitions, while in store_macro it is
// the macro number.
template <int K>
Status execute_macro(int, int count)
{
    char name[BUFFER_NAME_SIZE];
    macro_buffer_name(K, name);
    Buffer* buffer = text_reported(buffer_find(name, false, 0));
    if (buffer == nullptr) {
        message_write(msg(Msg::MacroNotDefined));
        return FALSE;
    }
    return run_buffer(buffer, count);
}

} // namespace

Status execute_command_line(int, int)
{
    char line[ARGUMENT_SIZE] = {};
    Status status = read_argument(": ", line, ARGUMENT_SIZE, RETURN_KEY);
    if (status != TRUE) {
        return status;
    }
    // Start with no skipped !if branch, as a depth left from an earlier run could affect this
    // line. A cancelled prompt returns above and leaves the depth alone.
    state().skip_level = 0;
    return execute_command_text(line);
}

// Inside a command line the name is the next token, evaluated, so a variable or function can
// supply it; otherwise the user is prompted. Both ways hand flag and count on unchanged, so a
// count of 3 given here reaches the named command as 3.
Status execute_named_command(int flag, int count)
{
    if (state().executing_command_line) {
        char area[ARGUMENT_SIZE];
        // next_token returns the unread rest of the line, which must be stored back so that later
        // arguments are taken from after the name.
        state().execution_text = next_token(empty_if_none(state().execution_text), area, ARGUMENT_SIZE);
        copy_bounded(area, empty_if_none(evaluate_token(area)), ARGUMENT_SIZE - 1);
        // "ERROR" is the text a failed evaluation yields, such as a user variable that was never
        // set, so it is not looked up as a command.
        if (std::strcmp(area, "ERROR") == 0) {
            return FALSE;
        }
        CommandFunction command = find_command(area);
        if (command == nullptr) {
            message_write(msg(Msg::MacroNoSuchCommand));
            return FALSE;
        }
        // With the flag off, the command behaves as one started by hand: a nested
        // execute_named_command, for example, prompts instead of taking the next token. The flag
        // was true on entry to this branch, so setting it back to true restores it.
        state().executing_command_line = false;
        Status status = text_reported(command(flag, count));
        state().executing_command_line = true;
        return status;
    }
    // ^G leaves the aborted message standing: the user asked for no command.
    const char* name = read_name(": ", nullptr, NAME_COMMANDS, 128);
    if (name == nullptr)
        return ABORT;
    CommandFunction command = find_command(name);
    if (command == nullptr) {
        message_write(msg(Msg::MacroNoSuchCommand));
        return FALSE;
    }
    return text_reported(command(flag, count));
}

// count selects the macro here, so it is usable only when flag says that a number was given.
// Numbers 1 to 40 pass; 0 and 41 are refused before any buffer is touched.
Status store_macro(int flag, int count)
{
    if (!flag) {
        message_write(msg(Msg::MacroNumberNeeded));
        return FALSE;
    }
    if (count < FIRST_MACRO || count > LAST_MACRO) {
        message_write(msg(Msg::MacroNumberRange));
        return FALSE;
    }
    char name[BUFFER_NAME_SIZE];
    macro_buffer_name(count, name);
    return start_storing(name, Msg::MacroCannotCreate);
}

Status store_procedure(int flag, int count)
{
    // A numeric argument turns this into store_macro: with 5 the lines go to "[Macro 05]" and no
    // name is asked for.
    if (flag) {
        return store_macro(flag, count);
    }
    char name[30] = {};
    Status status = ask_name(Msg::ProcedurePrompt, name, sizeof name);
    if (status != TRUE) {
        return status;
    }
    char bracketed[BUFFER_NAME_SIZE];
    // A name that does not fit is refused, since the cut text would lose its closing bracket and
    // procedure_buffer could not find it again.
    if (std::snprintf(bracketed, sizeof bracketed, "[%s]", name) >= BUFFER_NAME_SIZE) {
        message_write(msg(Msg::ProcedureCannotCreate));
        return FALSE;
    }
    return start_storing(bracketed, Msg::ProcedureCannotCreate);
}

Status execute_procedure(int, int count)
{
    char name[BUFFER_NAME_SIZE] = {};
    Status status = ask_name(Msg::ProcedurePrompt, name, sizeof name);
    if (status != TRUE) {
        return status;
    }
    Buffer* buffer = procedure_buffer(name);
    if (buffer == nullptr) {
        message_write(msg(Msg::MacroNoSuchProcedure));
        return FALSE;
    }
    return run_buffer(buffer, count);
}

// The name is used as given, without added brackets, so a stored procedure or macro can also be
// run from here by its full name, such as "[Macro 05]".
Status execute_buffer(int, int count)
{
    char name[BUFFER_NAME_SIZE] = {};
    Status status = ask_name(Msg::MacroBufferPrompt, name, sizeof name);
    if (status != TRUE) {
        return status;
    }
    Buffer* buffer = text_reported(buffer_find(name, false, 0));
    if (buffer == nullptr) {
        message_write(msg(Msg::MacroNoSuchBuffer));
        return FALSE;
    }
    return run_buffer(buffer, count);
}

Status execute_file(int, int count)
{
    // Restricted mode reads no file the user names.
    if (restricted_mode()) {
        return report_restricted();
    }
    char name[127] = {};
    Status status = ask_name(Msg::MacroFilePrompt, name, sizeof name);
    if (status != TRUE) {
        return status;
    }
    const char* path = find_file_on_path(name, true);
    if (path == nullptr) {
        // Inside a command line nothing is written; the FALSE status alone tells of the missing
        // file.
        if (!state().executing_command_line) {
            message_write(msg(Msg::MacroFileNotFound), name);
        }
        return FALSE;
    }
    // The path area is shared with later look-ups; keep a copy.
    char found[4096];
    // Each repetition runs from this copy, because the first run may itself look up files and
    // overwrite the shared path.
    copy_bounded(found, path, sizeof found - 1);
    while (count-- > 0) {
        status = execute_command_file(found);
        if (status != TRUE) {
            return status;
        }
    }
    return TRUE;
}

#define MACRO_COMMAND(k) \
    Status execute_macro_##k(int flag, int count) { return execute_macro<k>(flag, count); }
// One command for each number from FIRST_MACRO to LAST_MACRO. Extend this list together with
// LAST_MACRO, or store_macro will accept numbers that have no command to run them.
MACRO_COMMAND(1) MACRO_COMMAND(2) MACRO_COMMAND(3) MACRO_COMMAND(4) MACRO_COMMAND(5)
MACRO_COMMAND(6) MACRO_COMMAND(7) MACRO_COMMAND(8) MACRO_COMMAND(9) MACRO_COMMAND(10)
MACRO_COMMAND(11) MACRO_COMMAND(12) MACRO_COMMAND(13) MACRO_COMMAND(14) MACRO_COMMAND(15)
MACRO_COMMAND(16) MACRO_COMMAND(17) MACRO_COMMAND(18) MACRO_COMMAND(19) MACRO_COMMAND(20)
MACRO_COMMAND(21) MACRO_COMMAND(22) MACRO_COMMAND(23) MACRO_COMMAND(24) MACRO_COMMAND(25)
MACRO_COMMAND(26) MACRO_COMMAND(27) MACRO_COMMAND(28) MACRO_COMMAND(29) MACRO_COMMAND(30)
MACRO_COMMAND(31) MACRO_COMMAND(32) MACRO_COMMAND(33) MACRO_COMMAND(34) MACRO_COMMAND(35)
MACRO_COMMAND(36) MACRO_COMMAND(37) MACRO_COMMAND(38) MACRO_COMMAND(39) MACRO_COMMAND(40)
#undef MACRO_COMMAND
