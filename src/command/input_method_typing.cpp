#include "command/input_method_typing.h"

#include <cstring>
#include <utility>

#include "base/utf8.h"
#include "command/command_state.h"
#include "command/commands.h"
#include "command/keyboard_macro.h"
#include "command/prompt.h"
#include "command/settings.h"
#include "command/transliteration.h"
#include "input_method/input_method.h"
#include "command/command_loop.h"
#include "command/key_table.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "screen/terminal_driver.h"
#include "text/buffer.h"
#include "text/characters.h"
#include "text/line.h"
#include "text/window.h"
#include "screen/text_report.h"

namespace {

// The method is composing for the buffer, not for an answer: a prompt that
// ended with a preedit leaves it behind, and it goes no further.
bool g_buffer_composing = false;
// The answer that layers below the loop build key by key (incremental search).
AnswerComposition g_answer{};
// Why the last choice of a method was refused, until start-up shows it.
std::string g_refusal;

Status refuse_choice(Msg role, const char* name)
{
    ring_bell();
    message_write(msg(role), name);
    g_refusal = last_message();
    return FALSE;
}

void mark_point_line()
{
    if (Window* w = current_window())
        w->flags |= WFEDIT;
}

// Committed text goes in at point as the keys of the letters would have
// put it (overwrite mode, the wrap hook and the history's runs of typed
// characters included): ASCII as the byte a typed key is, a letter as a
// character key, which a code-page buffer refuses when it lacks it.
void insert_committed(std::u32string_view text)
{
    CommandState& s = g_command;
    for (char32_t cp : text) {
        const KeyCode key = cp < 0x80 ? static_cast<KeyCode>(cp) : character_key(cp);
        if (find_binding(key)) {
            // A committed character is text even where its key runs a command.
            (void)text_reported(line_insert(1, static_cast<int>(cp)));
            continue;
        }
        s.key_starts_step = !keyboard_macro_playing();
        (void)execute_key(key, FALSE, 1);
        s.key_starts_step = false;
    }
}

// The message line shows the candidates while the method offers some.
void show_candidates()
{
    const std::u32string_view candidates = input_method_candidates();
    if (candidates.empty())
        return;
    message_write("%s", utf8_of(candidates).c_str());
}

// The bytes of cp in an answer, empty when a code-page answer cannot hold it.
std::string answer_bytes(char32_t cp, bool utf8)
{
    if (cp < 0x80)
        return std::string(1, static_cast<char>(cp));
    unsigned char bytes[4];
    const int n = codec_for(utf8 ? Encoding::Utf8 : Encoding::CodePage).encode(cp, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

} // namespace

bool input_method_typing() { return input_method_active() && !keyboard_macro_playing(); }

KeyCode type_input_method_key(KeyCode key, int macro_mark)
{
    // A read-only buffer composes nothing: the key says it cannot go in.
    const Buffer* b = current_buffer();
    if (b && (b->modes & MODE_VIEW))
        return key;
    const bool was_composing = input_method_composing();
    const InputMethodStep step = input_method_key(key);
    insert_committed(step.committed);
    keyboard_macro_record_text(macro_mark, step.committed, step.key_passes);
    g_buffer_composing = input_method_composing();
    if (was_composing || g_buffer_composing)
        mark_point_line();
    show_candidates();
    return step.key_passes ? key : -1;
}

void settle_composition()
{
    commit_answer(g_answer);
    if (input_method_composing() && !g_buffer_composing)
        input_method_drop();
}

bool end_composition(KeyCode key, int macro_mark)
{
    if (!input_method_composing())
        return false;
    g_buffer_composing = false;
    mark_point_line();
    if (key == abort_key()) {
        input_method_drop();
        // The ^G recorded is kept: played back it drops nothing and aborts.
        return true;
    }
    const std::u32string text = input_method_commit();
    insert_committed(text);
    keyboard_macro_record_text(macro_mark, text, true);
    return false;
}

Status choose_input_method(const char* name)
{
    // What is being composed goes in before the method changes.
    if (input_method_composing())
        insert_committed(input_method_commit());
    mark_point_line();
    switch (input_method_open(name)) {
    case InputMethodOpen::Opened:
    case InputMethodOpen::Closed:
        g_refusal.clear();
        // The mode lines name the input in use.
        mark_mode_lines();
        return TRUE;
    case InputMethodOpen::NoLibrary:
        return refuse_choice(Msg::InputMethodNoLibrary, name);
    case InputMethodOpen::NoDatabase:
        return refuse_choice(Msg::InputMethodNoDatabase, name);
    case InputMethodOpen::NotInstalled:
        break;
    }
    return refuse_choice(Msg::InputMethodNotInstalled, name);
}

std::string take_input_method_refusal() { return std::exchange(g_refusal, std::string()); }

bool compose_answer_key(AnswerComposition& composition, KeyCode key, bool utf8, AnswerChange& change)
{
    change = {};
    if (!input_method_typing() || !ethiopic_input() || key < 0x20 || key >= 0x7F)
        return false;
    // What the method holds from elsewhere is no part of this answer.
    if (composition.preedit.empty() && input_method_composing())
        input_method_drop();
    change.remove = composition.shown;
    composition.utf8 = utf8;
    const InputMethodStep step = input_method_key(key);
    for (char32_t cp : step.committed) {
        std::string bytes = answer_bytes(cp, utf8);
        if (bytes.empty())
            refuse_character(cp);
        else
            change.pieces.push_back(std::move(bytes));
    }
    if (step.key_passes)
        change.pieces.emplace_back(1, static_cast<char>(key));
    composition.preedit = input_method_preedit();
    composition.shown = 0;
    for (char32_t cp : composition.preedit) {
        std::string bytes = answer_bytes(cp, utf8);
        composition.shown += static_cast<int>(bytes.size());
        if (!bytes.empty())
            change.pieces.push_back(std::move(bytes));
    }
    return true;
}

void commit_answer(AnswerComposition& composition)
{
    if (composition.preedit.empty())
        return;
    for (char32_t cp : composition.preedit)
        if (answer_bytes(cp, composition.utf8).empty())
            refuse_character(cp);
    composition = {};
    // The answer already holds the text: the method only starts afresh.
    input_method_drop();
}

void reset_answer_edit() { commit_answer(g_answer); }

bool compose_answer_edit(KeyCode key, bool utf8, AnswerEdit& edit)
{
    edit = {};
    AnswerChange change;
    if (!compose_answer_key(g_answer, key, utf8, change))
        return false;
    edit.remove = change.remove;
    for (const std::string& piece : change.pieces) {
        if (edit.count + static_cast<int>(piece.size()) > static_cast<int>(sizeof edit.bytes)) {
            ring_bell();
            break;
        }
        std::memcpy(edit.bytes + edit.count, piece.data(), piece.size());
        edit.count += static_cast<int>(piece.size());
    }
    return true;
}

Status set_input_method(int, int)
{
    const char* name = read_name(msg(Msg::InputMethodPrompt), nullptr, NAME_INPUT_METHODS, 63);
    if (!name)
        return ABORT;
    if (choose_input_method(name) != TRUE)
        return FALSE;
    if (*name)
        message_write(msg(Msg::InputMethodChosen), name);
    else
        message_write(msg(Msg::InputMethodOwn));
    return TRUE;
}
