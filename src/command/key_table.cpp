/*
 * Keeps the key and hook bindings held in g_command and runs what they stand for. The key table is
 * a flat array closed by a BINDING_END entry, and lookup, adding and removing all depend on that
 * marker. Commands are resolved through command_table, while macros are bound by buffer pointer,
 * so forget_macro_buffer has to be told of a buffer that goes away. Keys and hooks both run
 * through execute_binding.
 */
#include "command/key_table.h"

#include <cstring>

#include "command/command_loop.h"
#include "command/key_names.h"
#include "command/prompt.h"
#include "command/command_state.h"
#include "macro/command_line.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/text_report.h"
#include "text/buffer.h"

namespace {

CommandState& state() { return g_command; }

int end_slot()
{
    // The marker's index is also the number of bindings. The loop has no other bound, so a table
    // without a marker would be read past its end.
    KeyBinding* table = key_table();
    int i = 0;
    while (table[i].kind != BINDING_END)
        ++i;
    return i;
}

int command_count()
{
    int n = 0;
    while (command_table[n].name)
        ++n;
    return n;
}

} // namespace

Status run_bound_hook(Hook which)
{
    KeyBinding* binding = hook_binding(which);
    return binding ? execute_binding(binding, FALSE, 1) : TRUE;
}

KeyBinding* key_table() { return state().key_table.data(); }

KeyBinding* find_binding(KeyCode code)
{
    // The whole code is compared, flags included, so ^F and ^X^F are separate bindings.
    for (KeyBinding* b = key_table(); b->kind != BINDING_END; ++b)
        if (b->code == code)
            return b;
    return nullptr;
}

const char* command_name(CommandFunction function)
{
    if (!function)
        return nullptr;
    for (const CommandEntry* e = command_table; e->name; ++e)
        if (e->function == function)
            return e->name;
    return nullptr;
}

const char* binding_name(const KeyBinding* binding)
{
    if (!binding)
        return nullptr;
    if (binding->kind == BINDING_COMMAND)
        return command_name(binding->command);
    if (binding->kind == BINDING_MACRO) {
        // The buffer may have been deleted since it was bound.
        for (Buffer* b = buffer_list(); b; b = b->next)
            if (b == binding->macro_buffer_of)
                return b->name;
    }
    return nullptr;
}

CommandFunction find_command(const char* name)
{
    if (!name)
        return nullptr;
    // A binary search: command_table must be sorted by name in strcmp order and end with a null
    // name, or some commands will not be found.
    int low = 0;
    int high = command_count() - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int order = std::strcmp(name, command_table[middle].name);
        if (order == 0)
            return command_table[middle].function;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return nullptr;
}

bool remove_binding(KeyCode code)
{
    KeyBinding* found = find_binding(code);
    if (!found)
        return false;
    KeyBinding* table = key_table();
    // The last binding fills the gap, so the table stays dense but its order changes. If the
    // removed binding is itself the last, it is copied onto itself and then cleared.
    int last = end_slot() - 1;
    *found = table[last];
    table[last] = KeyBinding{0, BINDING_END, nullptr, nullptr};
    return true;
}

Status add_binding(KeyCode code, int kind, CommandFunction command, Buffer* macro)
{
    KeyBinding* b = find_binding(code);
    if (b) {
        // Only the pointer that the new kind uses is set; the other keeps its old value, so
        // readers must check kind first.
        b->kind = kind;
        if (kind == BINDING_COMMAND)
            b->command = command;
        else
            b->macro_buffer_of = macro;
        return TRUE;
    }
    int end = end_slot();
    // The end marker must stay inside the table.
    if (end >= KEY_TABLE_SIZE - 1) {
        message_write(msg(Msg::BindingTableFull));
        return FALSE;
    }
    KeyBinding* table = key_table();
    table[end] = KeyBinding{code, kind, kind == BINDING_COMMAND ? command : nullptr,
                            kind == BINDING_MACRO ? macro : nullptr};
    // The full-table check leaves room for this: a new binding goes at most into slot
    // KEY_TABLE_SIZE - 2 and the marker into the last one.
    table[end + 1] = KeyBinding{0, BINDING_END, nullptr, nullptr};
    return TRUE;
}

KeyCode read_complete_key(bool raw)
{
    // During a macro the key is spelled out as the next token on the command line, and raw makes
    // no difference. Otherwise raw reads a single key without joining a meta or ^X prefix to the
    // key after it.
    if (macro_executing()) {
        const char* token = macro_next_token_literal();
        return parse_key_name(token ? token : "");
    }
    return raw ? get_key() : get_command_key();
}

Status execute_binding(const KeyBinding* binding, int flag, int count)
{
    if (!binding)
        return TRUE;
    // A command binding with no function does nothing and succeeds.
    if (binding->kind == BINDING_COMMAND)
        return binding->command ? text_reported(binding->command(flag, count)) : TRUE;
    if (binding->kind == BINDING_MACRO) {
        // A 16-bit count decremented before each run: -1 wraps to 65535 runs.
        uint16_t n = static_cast<uint16_t>(count);
        // Tested before the decrement, so a count of 0 runs nothing and 3 runs three times. A run
        // that does not return TRUE ends the repetition with its status.
        while (n-- != 0) {
            // Its buffer was deleted since it was bound.
            if (!binding->macro_buffer_of) {
                message_write(msg(Msg::NoSuchMacro));
                return FALSE;
            }
            Status s = execute_buffer_lines(binding->macro_buffer_of);
            if (s != TRUE)
                return s;
        }
        return TRUE;
    }
    return TRUE;
}

void forget_macro_buffer(const Buffer* buffer)
{
    if (!buffer)
        return;
    // The binding stays in place with a null buffer, so the key then reports a missing macro
    // instead of running a buffer that is gone.
    for (KeyBinding* b = key_table(); b->kind != BINDING_END; ++b)
        if (b->kind == BINDING_MACRO && b->macro_buffer_of == buffer)
            b->macro_buffer_of = nullptr;
    for (KeyBinding& h : state().hooks)
        if (h.kind == BINDING_MACRO && h.macro_buffer_of == buffer)
            h.macro_buffer_of = nullptr;
}

void set_hook_binding(KeyBinding* binding, int kind, const char* name)
{
    if (!binding)
        return;
    binding->kind = kind;
    // An unknown name gives a null function, which execute_binding takes as nothing to do.
    if (kind == BINDING_COMMAND)
        binding->command = find_command(name);
}

KeyBinding* hook_binding(Hook which)
{
    // The Hook value is the index into the hooks. One out of range gives null, which
    // execute_binding accepts and answers with TRUE.
    int i = static_cast<int>(which);
    if (i < 0 || i >= static_cast<int>(state().hooks.size()))
        return nullptr;
    return &state().hooks[i];
}

Status execute_hook(Hook which) { return execute_binding(hook_binding(which), FALSE, 1); }

KeyCode abort_key() { return state().abort_key; }
KeyCode meta_key() { return state().meta_key; }
