/*
 * Turns typed keys into text through an m17n input method and keeps what is being composed ready
 * for display. One shared state holds the open method, its context, its name and a copy of the
 * preedit and candidates. Opening fills that state, each key goes through the context and
 * refreshes the copy, and the query functions read only the copy, never libm17n. Built without
 * m17n, a named method cannot be opened and keys pass through unchanged.
 */
#include "input_method/input_method.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "input_method/input_method_state.h"
#include "input_method/m17n_library.h"

namespace {

InputMethodState& state() { return g_input_method; }

#if OVREL_HAVE_M17N

// The folder of an m17n database that is not where libm17n looks of itself
// (OVRELWRITE_M17N_DB): false when it is named but holds none, which is
// m17n-db missing as far as the editor can tell.
bool database_folder_usable()
{
    const char* folder = std::getenv("OVRELWRITE_M17N_DB");
    if (!folder || !*folder)
        return true;
    const std::string index = std::string(folder) + "/mdb.dir";
    if (access(index.c_str(), R_OK) != 0)
        return false;
    // libm17n reads it beside its own when it starts.
    (void)setenv("M17NDIR", folder, 1);
    return true;
}

const M17nLibrary* library()
{
    // The folder check has to come first: it sets M17NDIR, which libm17n reads only as it starts.
    return database_folder_usable() ? m17n_library() : nullptr;
}

// Copies the characters out and leaves the MText with its owner, so a caller holding a reference
// still has to release it. A null text gives an empty string.
std::u32string to_text(const M17nLibrary& m, MText* text)
{
    std::u32string out;
    if (!text)
        return out;
    const int n = m.text_length(text);
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<char32_t>(m.text_char(text, i)));
    return out;
}

MInputContext* context() { return static_cast<MInputContext*>(state().context); }

// The candidate group that holds the chosen one, the chosen one bracketed.
std::u32string candidate_line(const M17nLibrary& m, MInputContext* ic)
{
    std::u32string line;
    if (!ic->candidate_list || !ic->candidate_show)
        return line;
    int first = 0;  // index of the group's first candidate among all
    for (MPlist* group = ic->candidate_list; group && m.plist_key(group) != *m.nil;
         group = m.plist_next(group)) {
        std::vector<std::u32string> items;
        // A group comes in two shapes: one text in which each character is a candidate, or a
        // nested list in which each element is a candidate of any length. Any other shape yields
        // no items and is passed over.
        if (m.plist_key(group) == *m.text_key) {
            for (char32_t c : to_text(m, static_cast<MText*>(m.plist_value(group))))
                items.emplace_back(1, c);
        } else if (m.plist_key(group) == *m.plist_group) {
            for (MPlist* p = static_cast<MPlist*>(m.plist_value(group)); p && m.plist_key(p) != *m.nil;
                 p = m.plist_next(p))
                items.push_back(to_text(m, static_cast<MText*>(m.plist_value(p))));
        }
        const int count = static_cast<int>(items.size());
        // candidate_index counts across all groups. With groups of 5 and 5 and index 7, the first
        // covers 0 to 4 and is skipped, first becomes 5, and the second covers 5 to 9, so its item
        // 2 is bracketed.
        if (ic->candidate_index >= first && ic->candidate_index < first + count) {
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    line += U' ';
                const bool chosen = first + i == ic->candidate_index;
                if (chosen)
                    line += U'[';
                line += items[static_cast<size_t>(i)];
                if (chosen)
                    line += U']';
            }
            return line;
        }
        first += count;
    }
    return line;
}

// The preedit and candidates as the context now has them; only_changed
// after a key, which says what it changed.
void refresh(const M17nLibrary& m, bool only_changed = false)
{
    // Without a context all three copies are emptied, which is how closing a method clears the
    // display.
    MInputContext* ic = context();
    if (only_changed && ic && !ic->preedit_changed && !ic->cursor_pos_changed &&
        !ic->candidates_changed)
        return;
    InputMethodState& s = state();
    s.preedit = ic ? to_text(m, ic->preedit) : std::u32string();
    // The cursor is kept within 0 and the preedit's length, so it can be used as a position in the
    // copied text.
    s.preedit_cursor = ic ? std::clamp(ic->cursor_pos, 0, static_cast<int>(s.preedit.size())) : 0;
    s.candidates = ic ? candidate_line(m, ic) : std::u32string();
}

void close_method(const M17nLibrary& m)
{
    // The context was made from the method, so it goes first. The pointers are cleared before the
    // refresh, which would otherwise read a destroyed context.
    InputMethodState& s = state();
    if (s.context)
        m.destroy_ic(context());
    if (s.method)
        m.close_im(static_cast<MInputMethod*>(s.method));
    s.context = nullptr;
    s.method = nullptr;
    s.name = {};
    refresh(m);
}

// What the method committed for key (Mnil: whatever is being composed).
std::u32string lookup(const M17nLibrary& m, MSymbol key, bool& key_passes)
{
    MText* produced = m.text_new();
    // A nonzero result means the method did not use the key itself; text may have been produced
    // all the same, so both are handed back.
    key_passes = m.lookup(context(), key, nullptr, produced) != 0;
    std::u32string text = to_text(m, produced);
    m.unref(produced);
    return text;
}

// m17n names a printable key by the character itself; the names are found
// once, not at every key.
MSymbol key_symbol(const M17nLibrary& m, int key)
{
    // A null entry means not looked up yet. The key indexes the table directly, so callers must
    // keep it within 0 to 0x7F.
    static std::array<MSymbol, 0x80> symbols{};
    if (!symbols[static_cast<size_t>(key)]) {
        const char name[2] = {static_cast<char>(key), '\0'};
        symbols[static_cast<size_t>(key)] = m.symbol(name);
    }
    return symbols[static_cast<size_t>(key)];
}

#endif

} // namespace

InputMethodOpen input_method_open(const char* name)
{
#if OVREL_HAVE_M17N
    if (!name || !*name) {
        input_method_release();
        return InputMethodOpen::Closed;
    }
    const M17nLibrary* m = library();
    // Two causes give a null library, so the folder is checked again to tell a bad database folder
    // from an absent library.
    if (!m)
        return database_folder_usable() ? InputMethodOpen::NoLibrary : InputMethodOpen::NoDatabase;
    const std::vector<std::string> names = input_method_names();
    if (names.empty())
        return InputMethodOpen::NoDatabase;
    // The length test leaves room for the closing NUL. Being in the list also proves that the name
    // has a dash, which the split below needs.
    if (std::strlen(name) >= state().name.size() ||
        std::find(names.begin(), names.end(), name) == names.end())
        return InputMethodOpen::NotInstalled;
    const char* dash = std::strchr(name, '-');
    // The split is at the first dash: "zh-py-gb" gives language "zh" and name "py-gb".
    const std::string language(name, static_cast<size_t>(dash - name));
    MInputMethod* im = m->open_im(m->symbol(language.c_str()), m->symbol(dash + 1), nullptr);
    MInputContext* ic = im ? m->create_ic(im, nullptr) : nullptr;
    if (!ic) {
        if (im)
            m->close_im(im);
        return InputMethodOpen::NotInstalled;
    }
    // The previous method is closed only now that the new one and its context exist, so a failed
    // open leaves it working.
    close_method(*m);
    InputMethodState& s = state();
    s.method = im;
    s.context = ic;
    // Closing zeroed the whole name, so the last byte left out here still ends the string.
    std::strncpy(s.name.data(), name, s.name.size() - 1);
    refresh(*m);
    return InputMethodOpen::Opened;
#else
    return name && *name ? InputMethodOpen::NoLibrary : InputMethodOpen::Closed;
#endif
}

void input_method_release()
{
#if OVREL_HAVE_M17N
    if (state().method)
        close_method(*m17n_library());
#endif
}

const char* input_method_label() { return state().name.data(); }

bool input_method_active() { return state().context != nullptr; }

InputMethodStep input_method_key(int key)
{
    InputMethodStep step;
#if OVREL_HAVE_M17N
    const M17nLibrary* m = m17n_library();
    // Only 0x20 to 0x7E reach the method; this range also keeps the index in key_symbol within its
    // table.
    if (!m || !input_method_active() || key < 0x20 || key >= 0x7F) {
        step.key_passes = true;
        return step;
    }
    const MSymbol symbol = key_symbol(*m, key);
    // A nonzero result means the method swallowed the key, usually to go on composing, and there
    // is nothing to fetch yet.
    if (m->filter(context(), symbol, nullptr) == 0)
        step.committed = lookup(*m, symbol, step.key_passes);
    refresh(*m, true);
#else
    (void)key;
    step.key_passes = true;
#endif
    return step;
}

std::u32string input_method_type(std::string_view keys)
{
    std::u32string typed;
    for (char k : keys) {
        const InputMethodStep step = input_method_key(static_cast<unsigned char>(k));
        // Committed text goes before a key that passes, since it was composed from earlier keys.
        // The final commit leaves nothing pending for the next caller.
        typed += step.committed;
        if (step.key_passes)
            typed += static_cast<char32_t>(k);
    }
    return typed + input_method_commit();
}

std::u32string input_method_commit()
{
    std::u32string text;
#if OVREL_HAVE_M17N
    const M17nLibrary* m = m17n_library();
    if (!m || !input_method_composing())
        return text;
    bool ignored = false;
    (void)m->filter(context(), *m->nil, nullptr);
    // Must be fetched before the reset, which discards whatever the context still holds. The nil
    // symbol is no real key, so whether it passes is ignored.
    text = lookup(*m, *m->nil, ignored);
    // A method that will not commit on its own loses what is left.
    m->reset_ic(context());
    refresh(*m);
#endif
    return text;
}

void input_method_drop()
{
#if OVREL_HAVE_M17N
    const M17nLibrary* m = m17n_library();
    if (!m || !input_method_active())
        return;
    // Discards the composition without committing it; the method stays open for the next key.
    m->reset_ic(context());
    refresh(*m);
#endif
}

// Judged by the copied preedit alone, so candidates without a preedit do not count as composing.
bool input_method_composing() { return !state().preedit.empty(); }

// The view points into the shared state and is good only until the next refresh; a caller that
// keeps the text must copy it.
std::u32string_view input_method_preedit() { return state().preedit; }

int input_method_preedit_cursor() { return state().preedit_cursor; }

std::u32string_view input_method_candidates() { return state().candidates; }

std::vector<std::string> input_method_names()
{
    std::vector<std::string> names;
#if OVREL_HAVE_M17N
    const M17nLibrary* m = library();
    if (!m)
        return names;
    MPlist* list = m->database_list(m->symbol("input-method"), *m->nil, *m->nil, *m->nil);
    for (MPlist* p = list; p && m->plist_key(p) != *m->nil; p = m->plist_next(p)) {
        const MSymbol* tags = m->database_tag(static_cast<MDatabase*>(m->plist_value(p)));
        // Only a whole method has both a language and a name.
        if (!tags || tags[1] == *m->nil || tags[2] == *m->nil)
            continue;
        names.push_back(std::string(m->symbol_name(tags[1])) + "-" + m->symbol_name(tags[2]));
    }
    if (list)
        m->unref(list);
    // Sorting comes first because unique removes only neighbouring duplicates.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
#endif
    return names;
}
