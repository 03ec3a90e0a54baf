// Commands that change and show the key bindings, and help.
#include <cstring>
#include <string>

#include "command/command_loop.h"
#include "command/key_names.h"
#include "command/commands.h"
#include "command/key_table.h"
#include "command/prompt.h"
#include "command/command_state.h"
#include "files/file_commands.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "screen/text_report.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"
#include "text/window_positions.h"

namespace {

CommandState& state() { return g_command; }

constexpr int BINDING_LIST_COLUMN = 25;   // where key names start in the list
constexpr const char* HELP_FILE = "divivovo.hlp";

void flush()
{
    // The driver may leave flush unset, so the pointer is tested before the call.
    if (terminal().flush)
        terminal().flush();
}

void echo_key_name(KeyCode key)
{
    char name[KEY_NAME_SIZE];
    key_name(key, name);
    echo_message(name);
}

// Chooses how bind_to_key has the key read: true for the two prefixes, the numeric argument and
// abort, false for other commands.
bool takes_key_literally(CommandFunction f)
{
    return f == meta_prefix || f == ctlx_prefix || f == universal_argument || f == abort_command;
}

// One line of the binding list: the name (or blanks) padded to the column,
// the key name, a line break.
Status insert_list_line(const char* name, const KeyCode* key)
{
    std::string line = name;
    if (key) {
        // A name of 10 characters gets 15 blanks; one that already fills the column gets none.
        while (line.size() < BINDING_LIST_COLUMN)
            line += ' ';
        char text[KEY_NAME_SIZE];
        key_name(*key, text);
        line += text;
    }
    line += '\r';
    return text_reported(line_insert_string(line.c_str()));
}

// Goes through the whole key table and writes a line for each binding that matches accepts. Only
// the first line carries the name: a command on two keys gives a named line and a blank-padded
// one. Without a match the name is written alone, so unbound commands are listed too.
template <typename Matches>
Status insert_bindings(const char* name, Matches matches)
{
    bool first = true;
    for (KeyBinding* b = key_table(); b->kind != BINDING_END; ++b) {
        if (!matches(*b))
            continue;
        if (insert_list_line(first ? name : "", &b->code) != TRUE)
            return FALSE;
        first = false;
    }
    if (first)
        return insert_list_line(name, nullptr);
    return TRUE;
}

// Leaves the current window's buffer and shows the list buffer in it.
void show_in_current_window(Buffer* list)
{
    Window* w = current_window();
    Buffer* old = w->buffer;
    // The position must be stored while w still shows old, and only when no other window shows it;
    // the lines below overwrite w's top line and point.
    if (--old->window_count == 0)
        store_window_position(old, w);
    w->buffer = list;
    // A list built earlier still has the MODE_VIEW that build_binding_list set at its end; this
    // one starts without it.
    list->modes = 0;
    ++list->window_count;
    w->top_line = list->header_line;
    w->flags |= WFFORCE | WFHARD;
    // A buffer with no remembered point starts at its header line.
    w->point_line = list->point_line ? list->point_line : list->header_line;
    w->point_offset = list->point_offset;
    clear_window_marks(w);
    set_current_window(w);
}

// Splits the window, empties the list buffer, shows it, then writes one group of lines per command
// and per macro. The insertions go in at the current window's point, so show_in_current_window
// must run before the first of them. A failure part way leaves the new window and the lines
// written so far.
Status build_binding_list(bool all, const char* pattern)
{
    if (split_current_window(FALSE, 1) != TRUE)
        return FALSE;
    Buffer* list = text_reported(buffer_find(msg(Msg::BindingListBuffer), true, 0));
    if (!list || text_reported(buffer_clear(list)) != TRUE) {
        message_write(msg(Msg::BindingListFailed));
        return FALSE;
    }
    // Key names and the Amharic of the catalogue, read as they are written.
    hold_editor_text(list);
    message_write(msg(Msg::BuildingBindingList));
    show_in_current_window(list);

    for (const CommandEntry* e = command_table; e->name; ++e) {
        // A plain substring test that heeds case: "word" finds any name containing it, and an
        // empty pattern finds every name.
        if (!all && !std::strstr(e->name, pattern))
            continue;
        // Bindings are matched by function, not by name, so two names for one function would each
        // show the same keys.
        CommandFunction f = e->function;
        if (insert_bindings(e->name, [f](const KeyBinding& b) {
                return b.kind == BINDING_COMMAND && b.command == f;
            }) != TRUE)
            return FALSE;
    }
    if (text_reported(line_insert_string("\r")) != TRUE)
        return FALSE;
    for (Buffer* macro = buffer_list(); macro; macro = macro->next) {
        // The opening bracket, which macro_to_key also puts before a name, is the whole test, so
        // any other buffer named that way gets a line as well.
        if (macro->name[0] != '[')
            continue;
        if (insert_bindings(macro->name, [macro](const KeyBinding& b) {
                return b.kind == BINDING_MACRO && b.macro_buffer_of == macro;
            }) != TRUE)
            return FALSE;
    }
    Window* w = current_window();
    // Done after the last insertion: the finished list becomes view-only, and text the editor
    // wrote itself does not count as a change.
    w->buffer->modes |= MODE_VIEW;
    w->buffer->flags &= ~BUFFER_CHANGED;
    // The header line comes before the text, so the line after it is the first of the list.
    w->point_line = w->buffer->header_line->next;
    w->point_offset = 0;
    w->flags |= WFMOVE;
    mark_mode_lines();
    message_write("");
    return TRUE;
}

} // namespace

// Reads a key and names its binding without running it. An unbound key is an answer too, so the
// result is TRUE either way.
Status describe_key(int, int)
{
    message_write(msg(Msg::DescribeKeyPrompt));
    KeyCode key = read_complete_key(false);
    echo_key_name(key);
    echo_message(" ");
    const char* name = binding_name(find_binding(key));
    echo_message(name ? name : "Not Bound");
    flush();
    return TRUE;
}

// Asks for the command first and the key second, because the command decides how the key is read.
Status bind_to_key(int, int)
{
    const char* name = read_name(msg(Msg::BindToKeyPrompt), nullptr, NAME_COMMANDS, 128);
    if (!name)
        return ABORT;
    CommandFunction f = find_command(name);
    if (!f) {
        message_write(msg(Msg::NoSuchFunction));
        return FALSE;
    }
    echo_message(" ");
    flush();
    KeyCode key = read_complete_key(takes_key_literally(f));
    echo_key_name(key);
    CommandState& s = state();
    if (f == universal_argument || f == abort_command) {
        // The walk goes on with the next slot, so an entry moved into this one is skipped.
        KeyBinding* table = key_table();
        for (int i = 0; table[i].kind != BINDING_END; ++i)
            if (table[i].kind == BINDING_COMMAND && table[i].command == f)
                (void)remove_binding(table[i].code);
        // command_loop_pass compares a key with universal_argument_key before execute_key looks up
        // its binding, so the stored key has to follow the table.
        if (f == universal_argument)
            s.universal_argument_key = key;
        else
            s.abort_key = key;
    }
    if (add_binding(key, BINDING_COMMAND, f, nullptr) != TRUE)
        return FALSE;
    // Set only after add_binding succeeds, so a failure leaves the former meta key in force.
    if (f == meta_prefix)
        s.meta_key = key;
    return TRUE;
}

Status macro_to_key(int, int)
{
    static const char* const prompt = ": macro-to-key ";
    char name[31];
    // Must exist before the question is asked, as it marks the answer as a name while it is being
    // typed.
    NameAnswer macro_name;
    Status answer = ask_string(prompt, name, static_cast<int>(sizeof name));
    if (answer != TRUE)
        return answer;
    std::string buffer_name = std::string("[") + name + "]";
    // The name "foo" is looked up as "[foo]". The comparison is strict to leave room for the
    // closing zero byte, and a name too long is reported like an unknown one.
    Buffer* macro = buffer_name.size() < BUFFER_NAME_SIZE
                        ? text_reported(buffer_find(buffer_name.c_str(), false, 0))
                        : nullptr;
    if (!macro) {
        message_write(msg(Msg::NoSuchMacro));
        return FALSE;
    }
    // The typed name goes in through %s, so a percent sign in it is not taken as a format.
    message_write("%s%s ", prompt, name);
    KeyCode key = read_complete_key(false);
    echo_key_name(key);
    // The kind tells which pointer counts: a macro binding carries its buffer and no function, a
    // command binding the reverse.
    return add_binding(key, BINDING_MACRO, nullptr, macro);
}

Status unbind_key(int, int)
{
    message_write(msg(Msg::UnbindKeyPrompt));
    KeyCode key = read_complete_key(false);
    echo_key_name(key);
    if (!remove_binding(key)) {
        message_write(msg(Msg::KeyNotBound));
        return FALSE;
    }
    return TRUE;
}

// With all set the pattern is not consulted; the empty string only fills the parameter.
Status describe_bindings(int, int) { return build_binding_list(true, ""); }

Status apropos(int, int)
{
    char pattern[128];
    NameAnswer name;  // matched against command names
    Status answer = ask_string(msg(Msg::AproposPrompt), pattern, static_cast<int>(sizeof pattern));
    // A question that was aborted or refused hands its own status back, and no window is split.
    if (answer != TRUE)
        return answer;
    return build_binding_list(false, pattern);
}

// Finds the help text before splitting, so a missing file leaves the windows as they were. A help
// buffer that already exists is shown again rather than read anew.
Status help(int, int)
{
    Buffer* existing = text_reported(buffer_find(HELP_FILE, false, 0));
    std::string path;
    if (!existing) {
        const char* found = find_file_on_path(HELP_FILE, false);
        if (!found) {
            message_write(msg(Msg::HelpMissing));
            return FALSE;
        }
        // Copied into a string of its own, so the path does not depend on find_file_on_path's
        // storage during the split.
        path = found;
    }
    if (split_current_window(FALSE, 1) != TRUE)
        return FALSE;
    if (existing) {
        if (buffer_switch(existing) != TRUE)
            return FALSE;
    } else if (find_or_read_file(path.c_str()) != TRUE) {
        return FALSE;
    }
    // Both branches have made the help buffer current by now, so the settings below fall on it and
    // not on the buffer the user came from.
    Buffer* b = current_buffer();
    hold_editor_text(b);  // the shipped help file is UTF-8
    b->modes |= MODE_VIEW;
    b->flags |= BUFFER_INVISIBLE;
    mark_mode_lines();
    return TRUE;
}
