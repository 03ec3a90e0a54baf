#include "macro/variables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/bounded_copy.h"
#include "command/prompt.h"
#include "command/key_table.h"
#include "macro/macro_state.h"
#include "macro/debugger.h"
#include "macro/env_vars.h"
#include "macro/value.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"

namespace {

MacroState& state() { return g_macro; }

// Finds the slot of that name or claims the first free one, so merely looking up a new name
// creates it. Displaying an unused %x therefore takes a slot and shows "%x = ERROR". Kind -1 comes
// back only when every slot is taken by another name.
VariableRef user_variable(const char* name)
{
    auto& slots = state().user_variables;
    for (int i = 0; i < USER_VARIABLE_COUNT; ++i) {
        if (slots[i].name[0] == '\0') {
            copy_bounded(slots[i].name, name, VARIABLE_NAME_SIZE - 1);
            // An empty name leaves the slot free, so it can come here again
            // with a value.
            std::free(slots[i].value);
            slots[i].value = nullptr;
            return {TOKEN_USER_VARIABLE, i};
        }
        if (std::strcmp(slots[i].name, name) == 0) {
            return {TOKEN_USER_VARIABLE, i};
        }
    }
    return {-1, 0};
}

// A $ name may be longer than the names users give their % variables
// ($inputmethod); those keep their old length.
constexpr int SET_NAME_SIZE = 16;

// The name argument of set and display: the next token literally inside a
// command line, else typed.
Status read_variable_name(Msg prompt, char* name)
{
    Status status = TRUE;
    if (state().executing_command_line)
        state().execution_text = next_token(empty_if_none(state().execution_text), name, SET_NAME_SIZE);
    else
        status = read_argument(msg(prompt), name, SET_NAME_SIZE, CONTROL_FLAG | 'M');
    if (name[0] != '$')
        name[VARIABLE_NAME_SIZE - 1] = '\0';
    return status;
}

// The variable that set or display is given, its name read into name
// (SET_NAME_SIZE bytes); FALSE, said on the message line, when there
// is none of that name.
Status read_variable(Msg prompt, char* name, VariableRef& reference)
{
    Status status = read_variable_name(prompt, name);
    if (status != TRUE) {
        return status;
    }
    // May rewrite name: after "&ind" it holds the name arrived at, which is what the message and
    // the callers' output then show.
    reference = find_variable(name, VARIABLE_NAME_SIZE);
    if (reference.kind == -1) {
        message_write(msg(Msg::MacroNoSuchVariable), name);
        return FALSE;
    }
    return TRUE;
}

} // namespace

void init_user_variables()
{
    // The slots must already hold null or malloc'd values, since they are freed here, not just
    // cleared.
    release_user_variables();
}

// Empties all slots together, which leaves no gap in the table. Values are set to null, so a
// second call does no harm.
void release_user_variables()
{
    for (UserVariable& slot : state().user_variables) {
        std::free(slot.value);
        slot.value = nullptr;
        slot.name[0] = '\0';
    }
}

void macro_release()
{
    release_user_variables();
}

// Unlike user_variable, this creates nothing. The text returned still belongs to the slot and is
// gone after the next assignment to that variable or a release.
const char* read_user_variable(const char* name)
{
    for (const UserVariable& slot : state().user_variables) {
        if (slot.name[0] == '\0') {
            break;
        }
        if (std::strcmp(slot.name, name) == 0) {
            return slot.value != nullptr ? slot.value : "ERROR";
        }
    }
    return "ERROR";
}

// Resolves a name to a reference, rewriting name in place for "&ind". If the next token is %ptr
// and %ptr holds "%count", name becomes "%count" and the next round looks up count. Kind -1 means
// there is no such variable.
VariableRef find_variable(char* name, int size)
{
    // An "&ind" name is replaced by the value of the next token, which may
    // itself be an "&ind": the loop ends when the line runs out of tokens.
    for (;;) {
        switch (name[0]) {
        case '$': {
            int row = find_environment_variable(name + 1);
            return row >= 0 ? VariableRef{TOKEN_VARIABLE, row} : VariableRef{-1, 0};
        }
        case '%':
            return user_variable(name + 1);
        case '&': {
            // Only the first three letters after "&" count, so "&indirect" is cut to "&ind".
            if (size > 4 && std::strlen(name) > 4) {
                name[4] = '\0';
            }
            if (std::strcmp(name + 1, "ind") != 0) {
                return {-1, 0};
            }
            state().execution_text = next_token(empty_if_none(state().execution_text), name, size);
            copy_bounded(name, empty_if_none(evaluate_token(name)), size - 1);
            break;
        }
        default:
            return {-1, 0};
        }
    }
}

// The old value is freed before the new one is copied, so value must not point at the variable's
// own stored text; set passes a buffer of its own.
Status assign_variable(VariableRef reference, const char* value)
{
    if (reference.kind == TOKEN_USER_VARIABLE) {
        UserVariable& slot = state().user_variables[reference.index];
        std::free(slot.value);
        slot.value = nullptr;
        size_t length = std::strlen(value);
        char* copy = static_cast<char*>(std::malloc(length + 1));
        // The variable keeps its name but has lost its old value, so it now reads as "ERROR".
        if (copy == nullptr) {
            return FALSE;
        }
        std::memcpy(copy, value, length + 1);
        slot.value = copy;
        return TRUE;
    }
    if (reference.kind == TOKEN_VARIABLE) {
        return assign_environment_variable(reference.index, value);
    }
    return TRUE;
}

Status set(int flag, int count)
{
    char name[SET_NAME_SIZE] = {};
    VariableRef reference{};
    Status status = read_variable(Msg::MacroSetPrompt, name, reference);
    if (status != TRUE) {
        return status;
    }
    char value[ARGUMENT_SIZE] = {};
    if (flag) {
        copy_bounded(value, number_to_text(count), ARGUMENT_SIZE - 1);
    } else {
        status = read_argument(msg(Msg::MacroValuePrompt), value, ARGUMENT_SIZE, CONTROL_FLAG | 'M');
        if (status != TRUE) {
            return status;
        }
    }
    status = assign_variable(reference, value);
    if (state().debug_macros && std::strcmp(name, "%track") != 0) {
        char trace[2 * ARGUMENT_SIZE];
        std::snprintf(trace, sizeof trace, "(((%s <- %s)))", name, value);
        show_composed(trace);
        (void)update_display(true);
        if (get_key() == abort_key()) {
            message_force(msg(Msg::MacroAborted));
            return FALSE;
        }
    }
    return status;
}

Status display(int, int)
{
    char name[SET_NAME_SIZE] = {};
    VariableRef reference{};
    Status status = read_variable(Msg::MacroDisplayPrompt, name, reference);
    if (status != TRUE) {
        return status;
    }
    char line[2 * ARGUMENT_SIZE];
    std::snprintf(line, sizeof line, "%s = %s", name, empty_if_none(evaluate_token(name)));
    show_composed(line);
    (void)update_display(true);
    return TRUE;
}
