// Names read with completion: buffers, commands and files.
#include "command/prompt.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/bounded_copy.h"
#include "base/utf8.h"
#include "command/command_loop.h"
#include "command/transliteration.h"
#include "command/commands.h"
#include "command/completion_list.h"
#include "command/key_table.h"
#include "command/command_state.h"
#include "input_method/input_method.h"
#include "macro/command_line.h"
#include "platform/directory.h"
#include "screen/message_line.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "screen/terminal_driver.h"
#include "screen/text_report.h"
#include "text/buffer.h"

namespace {

CommandState& state() { return g_command; }

void flush()
{
    if (terminal().flush)
        terminal().flush();
}

// Shows a byte of the answer (names are UTF-8) and keeps the message column
// in step.
void put(int c)
{
    message_put_byte(c, Encoding::Utf8);
    set_message_column(message_column() + 1);
}

// The candidates of a completion in their order.
std::vector<std::string> candidates(int type, const char* prefix, int n)
{
    std::vector<std::string> names;
    if (type == NAME_BUFFERS) {
        for (Buffer* b = buffer_list(); b; b = b->next)
            names.emplace_back(b->name);
    } else if (type == NAME_COMMANDS) {
        for (const CommandEntry* e = command_table; e->name; ++e)
            names.emplace_back(e->name);
    } else if (type == NAME_INPUT_METHODS) {
        names = input_method_names();
    } else if (n > 0) {
        // A real directory listing of the typed prefix's directory.
        std::string typed(prefix, static_cast<size_t>(n));
        size_t slash = typed.rfind('/');
        std::string dir = slash == std::string::npos ? "." : typed.substr(0, slash + 1);
        std::string lead = slash == std::string::npos ? "" : typed.substr(0, slash + 1);
        for (const DirectoryEntry& entry : directory_entries(dir))
            names.push_back(lead + entry.name + (entry.directory ? "/" : ""));
    }
    return names;
}

// Extends the typed name as far as the candidates agree; true when the name
// is complete (exactly one candidate ends there).
bool complete_name(int type, char* text, int& n, int limit)
{
    std::vector<std::string> names = candidates(type, text, n);
    bool added = false;
    while (n < limit) {
        int proposed = -1;
        bool found = false;
        bool ambiguous = false;
        for (const std::string& name : names) {
            if (name.size() < static_cast<size_t>(n) || std::memcmp(name.data(), text, n) != 0)
                continue;
            int c = static_cast<unsigned char>(name.c_str()[n]);
            if (!found) {
                proposed = c;
                found = true;
            } else if (c != proposed) {
                ambiguous = true;
                break;
            }
        }
        if (ambiguous)
            return false;
        if (!found) {
            if (!added)
                ring_bell();
            return false;
        }
        if (proposed == 0) {
            ++n;
            return true;
        }
        text[n++] = static_cast<char>(proposed);
        put(proposed);
        flush();
        added = true;
    }
    return false;
}

} // namespace

const char* read_name(const char* prompt, const char* default_name, int type, int limit)
{
    char* answer = state().name_input;
    const int size = static_cast<int>(sizeof state().name_input);
    if (limit > size - 1)
        limit = size - 1;
    if (macro_executing()) {
        const char* token = macro_next_token_literal();
        // A quoted name ("my notes.txt") is the name inside the quotes: the
        // token reader keeps the opening quote, which no name is meant to hold.
        if (token && token[0] == '"')
            ++token;
        if (!token || !*token)
            return nullptr;
        copy_bounded(answer, token, limit);
        return answer;
    }
    if (type == NAME_COMMANDS)
        message_write("%s", prompt);
    else if (default_name)
        message_write("%s[%s]: ", prompt, default_name);
    else
        message_write("%s: ", prompt);
    int n = 0;
    // A second completion key in a row that adds nothing to an ambiguous
    // name lists what it could become; the list goes with the prompt.
    CompletionList list;
    bool completed_before = false;
    for (;;) {
        int c = get_raw_key();
        const bool completing = c == ' ' || c == '\t' || c == key_to_char(meta_key());
        if (!completing)
            completed_before = false;
        if (c == 0) {
            // A whole extended key: a character goes in as its UTF-8 (names
            // and paths are UTF-8), Alt-A and Alt-L switch, others do nothing.
            KeyCode k = complete_key(c);
            if (is_character_key(k) && n < limit) {
                unsigned char bytes[4];
                const int count = utf8_encode(static_cast<int32_t>(key_character(k)), bytes);
                if (n + count <= limit) {
                    for (int i = 0; i < count; ++i)
                        answer[n++] = static_cast<char>(bytes[i]);
                    message_put_char(static_cast<int>(key_character(k)));
                    set_message_column(message_column() + utf8_width(static_cast<int32_t>(key_character(k))));
                }
            } else {
                (void)ethiopic_switch_key(k);
            }
            flush();
            continue;
        }
        // An answered prompt leaves the line, as the string prompts do.
        if (c == 0x0A || c == 0x0D) {
            message_erase();
            if (default_name && n == 0)
                return copy_bounded(answer, default_name, size - 1);
            answer[n] = '\0';
            return answer;
        }
        if (c == key_to_char(abort_key())) {
            (void)abort_typed_answer();
            flush();
            return nullptr;
        }
        if (c == 0x7F || c == 0x08) {
            if (n > 0) {
                message_erase_back(1);
                --n;
            }
        } else if (c == 0x15) {
            if (n > 0) {
                message_erase_back(n);
                n = 0;
            }
        } else if (c == ' ' || c == '\t' || c == key_to_char(meta_key())) {
            answer[n] = '\0';
            const int typed = n;
            if (complete_name(type, answer, n, limit)) {
                answer[n - 1] = '\0';
                message_erase();
                return answer;
            }
            std::vector<std::string> names;
            if (n == typed)
                names = names_beginning(candidates(type, answer, n), answer, n);
            if (names.size() > 1 && completed_before)
                (void)list.show(names);
            completed_before = true;
        } else if (n < limit && c > 0x20) {
            answer[n++] = static_cast<char>(c);
            put(c);
        }
        flush();
    }
}

Buffer* keyboard_buffer(const char* prompt, const char* default_name, bool create)
{
    const char* name = read_name(prompt, default_name, NAME_BUFFERS, BUFFER_NAME_SIZE - 1);
    if (!name)
        return nullptr;
    return text_reported(buffer_find(name, create, 0));
}

const char* keyboard_file_name(const char* prompt)
{
    // Linux paths are far longer than the PC's 79 characters.
    return read_name(prompt, nullptr, NAME_FILES, NAME_INPUT_SIZE - 1);
}
