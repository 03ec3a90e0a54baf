#include "spell/spell.h"

#include <algorithm>
#include <cstring>

#include "base/user_io.h"
#include "editor_state.h"
#include "spell/personal_list.h"
#include "spell/spell_state.h"
#include "text/characters.h"
#include "text/line.h"

namespace {

SpellState& state() { return g_editor.spell; }

// Answers kept per language before they are forgotten at once: a whole
// book's vocabulary fits, a stream of distinct garbage does not grow
// without bound.
constexpr std::size_t kAnswersKept = 200000;

SpellLanguage* language_of(WordScript script)
{
    switch (script) {
    case WordScript::Ethiopic:
        return &state().ethiopic;
    case WordScript::Latin:
        return state().latin.empty() ? nullptr : &state().latin_words;
    case WordScript::Other:
        break;
    }
    return nullptr;
}

const char* name_of(WordScript script) { return script == WordScript::Ethiopic ? "am" : state().latin.c_str(); }

// The language's list, opened on first need; a list that failed to open is
// not tried again until asked anew ($spell or $spelllat set).
Dictionary* dictionary_of(WordScript script, std::string* error)
{
    SpellLanguage* l = language_of(script);
    if (!l)
        return nullptr;
    if (!l->dictionary && !l->tried) {
        l->tried = true;
        l->name = name_of(script);
        std::string why;
        l->dictionary = dictionary_opener()(l->name, why);
        if (!l->dictionary && error)
            *error = l->name + ": " + why;
    } else if (!l->dictionary && error) {
        *error = l->name;
    }
    return l->dictionary.get();
}

void reset_language(SpellLanguage& l)
{
    l.dictionary.reset();
    l.answers.clear();
    l.tried = false;
}

} // namespace

bool spell_enabled() { return state().enabled; }

Status set_spell_enabled(bool on)
{
    SpellState& s = state();
    ++s.generation;
    if (!on) {
        s.enabled = false;
        return TRUE;
    }
    if (!s.ethiopic.dictionary)
        s.ethiopic.tried = false;   // asked anew: a dictionary installed since may be there now
    std::string why;
    if (!dictionary_of(WordScript::Ethiopic, &why)) {
        s.enabled = false;
        user_message(Msg::SpellUnavailable, why.c_str());
        return FALSE;
    }
    if (!s.latin_words.dictionary)
        s.latin_words.tried = false;
    (void)dictionary_of(WordScript::Latin, nullptr);   // none: Latin words are not checked
    s.enabled = true;
    return TRUE;
}

const char* spell_latin_language() { return state().latin.c_str(); }

Status set_spell_latin_language(const char* language)
{
    SpellState& s = state();
    ++s.generation;
    std::string name = language ? language : "";
    // Aspell's language names: letters, digits, "_" and "-".
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
            user_message(Msg::SpellUnavailable, name.c_str());
            return FALSE;
        }
    if (name == s.latin && (s.latin_words.dictionary || name.empty()))
        return TRUE;
    s.latin = name;
    reset_language(s.latin_words);
    if (name.empty() || !s.enabled)
        return TRUE;
    std::string why;
    if (!dictionary_of(WordScript::Latin, &why)) {
        user_message(Msg::SpellUnavailable, why.c_str());
        return FALSE;
    }
    return TRUE;
}

int spell_check(const SpellWord& word, std::string* error)
{
    if (word.skip != WordSkip::None)
        return -1;
    SpellLanguage* l = language_of(word.script);
    if (!l)
        return -1;
    if (auto known = l->answers.find(word.text); known != l->answers.end())
        return known->second ? 1 : 0;
    Dictionary* d = dictionary_of(word.script, error);
    if (!d)
        return -1;
    int answer = state().ignored.count(word.text) ? 1 : d->check(word.text);
    if (answer < 0)
        return -1;
    if (l->answers.size() >= kAnswersKept)
        l->answers.clear();
    l->answers.emplace(word.text, answer == 1);
    return answer;
}

int spell_check_text(std::string_view text, std::string* error)
{
    if (text.size() > SPELL_WORD_BYTES * 4)
        return -1;
    auto n = static_cast<int32_t>(text.size());
    Line* line = line_alloc(n);
    if (!line)
        return -1;
    std::memcpy(line->text, text.data(), text.size());
    WordWalker walker(line, current_encoding(), 8);
    SpellWord word;
    int answer = 1;   // nothing to check is nothing misspelled
    if (walker.next(word)) {
        if (word.skip == WordSkip::Long)
            answer = -1;
        else if (word.skip != WordSkip::None)
            answer = 1;   // as the screen: a word it does not check is not marked
        else
            answer = spell_check(word, error);
    }
    line_release(line);
    return answer;
}

std::vector<std::string> spell_suggestions(const SpellWord& word, int most)
{
    Dictionary* d = word.skip == WordSkip::None ? dictionary_of(word.script, nullptr) : nullptr;
    return d ? d->suggest(word.text, most) : std::vector<std::string>{};
}

void spell_ignore(const SpellWord& word)
{
    ++state().generation;
    state().ignored.insert(word.text);
    if (SpellLanguage* l = language_of(word.script))
        l->answers[word.text] = true;
}

Status spell_add_to_personal(const SpellWord& word, std::string& error)
{
    Dictionary* d = dictionary_of(word.script, &error);
    if (!d)
        return FALSE;
    SpellLanguage* l = language_of(word.script);
    if (add_to_personal_list(d->personal_path(), l->name, word.text, error) != TRUE)
        return FALSE;
    d->accept(word.text);
    l->answers[word.text] = true;
    ++state().generation;
    return TRUE;
}

namespace {

// Walks words from a walker's place to the limit: the misspelled ones into
// marks, the one around hold (a byte offset, -1 for none) held back.
void walk_marks(WordWalker& walker, int32_t hold, std::vector<RowMemo::Mark>& marks, int32_t& held_start,
                int32_t& held_end)
{
    SpellWord word;
    while (walker.next(word)) {
        if (word.skip != WordSkip::None)
            continue;
        if (hold >= word.start && hold <= word.end) {
            held_start = word.start;
            held_end = word.end;
            continue;
        }
        if (spell_check(word) == 0)
            marks.push_back({word.start, word.end, word.start_column, word.end_column});
    }
}

// Where marking may start again in a line whose first bytes [0, same) are
// as last walked: at the last space before from (itself < same), or the
// line's start; -1 when none is near enough (a walk from the start is as
// cheap then).
int32_t restart_point(const RowMemo& memo, const Line* line, int32_t from, int32_t same)
{
    constexpr int kBack = 2 * static_cast<int>(SPELL_WORD_BYTES);
    int steps = 0;
    for (int32_t k = from; k > 0; --k) {
        if (k >= static_cast<int32_t>(memo.column_at.size()) || memo.column_at[static_cast<std::size_t>(k)] < 0)
            continue;
        if (++steps > kBack)
            return -1;
        if (k + character_length(line, k, Encoding::Utf8) <= same && spell_space_at(line, k, Encoding::Utf8))
            return k;
    }
    return 0;
}

} // namespace

void spell_row_marks(const Line* line, Encoding encoding, int32_t first_column, int columns, int tab,
                     int32_t hold, std::vector<SpellMark>& marks, int32_t& held_start, int32_t& held_end)
{
    SpellState& s = state();
    marks.clear();
    held_start = held_end = -1;
    const int64_t last = static_cast<int64_t>(first_column) + columns;
    const int limit = last > INT32_MAX ? INT32_MAX : static_cast<int>(last);

    // Lines of UTF-8 buffers are remembered: the ones redrawn key after
    // key, shifted by a line put in above them or scrolled sideways.
    const bool remember = encoding == Encoding::Utf8;
    std::vector<RowMemo::Mark> found;
    if (!remember) {
        WordWalker walker(line, encoding, tab, limit);
        walk_marks(walker, hold, found, held_start, held_end);
    } else {
        // A screenful's lines and more; forgotten at once when there are
        // more (a scroll through a long text), never grown for ever.
        constexpr std::size_t kMemos = 512;
        if (s.memos.size() >= kMemos && !s.memos.count(line))
            s.memos.clear();
        RowMemo& memo = s.memos[line];
        int32_t from = 0;
        bool unchanged = false;
        if (memo.limit == limit && memo.tab == tab && memo.generation == s.generation) {
            const std::size_t walked = memo.text.size();
            const auto n = static_cast<int32_t>(std::min(walked, static_cast<std::size_t>(line->length)));
            const auto* now = reinterpret_cast<const char*>(line->text);
            auto same = static_cast<int32_t>(std::mismatch(now, now + n, memo.text.data()).first - now);
            const bool same_text = static_cast<std::size_t>(same) == walked &&
                                   (!memo.complete || walked == static_cast<std::size_t>(line->length));
            const bool same_hold = hold < 0 ? memo.held_start < 0
                                            : memo.held_start >= 0 && hold >= memo.held_start && hold <= memo.held_end;
            if (same_text && same_hold) {
                unchanged = true;
            } else {
                int32_t first_changed = same;
                if (memo.held_start >= 0)
                    first_changed = std::min(first_changed, memo.held_start);
                if (hold >= 0)
                    first_changed = std::min(first_changed, hold);
                from = std::max<int32_t>(restart_point(memo, line, first_changed, same), 0);
            }
        }
        if (unchanged) {
            found = memo.marks;
            held_start = memo.held_start;
            held_end = memo.held_end;
        } else {
            if (from == 0) {
                memo.column_at.clear();
                memo.marks.clear();
            } else {
                memo.column_at.resize(static_cast<std::size_t>(from) + 1);
                std::erase_if(memo.marks, [from](const RowMemo::Mark& m) { return m.end > from; });
            }
            found = std::move(memo.marks);
            WordWalker walker(line, encoding, tab, limit, from,
                              from ? memo.column_at[static_cast<std::size_t>(from)] : 0);
            walker.record_columns(&memo.column_at);
            walk_marks(walker, hold, found, held_start, held_end);
            const auto end = static_cast<std::size_t>(walker.offset());
            memo.complete = walker.offset() >= line->length;
            memo.limit = limit;
            memo.tab = tab;
            memo.generation = s.generation;
            memo.text.assign(reinterpret_cast<const char*>(line->text), end);
            memo.column_at.resize(end + 1, -1);
            memo.column_at[end] = walker.column();
            memo.marks = found;
            memo.held_start = held_start;
            memo.held_end = held_end;
        }
    }
    for (const RowMemo::Mark& m : found)
        if (m.last > first_column)
            marks.push_back({static_cast<int>(m.first - first_column), static_cast<int>(m.last - first_column)});
}

HeldWord& spell_held_word() { return state().held; }

void spell_release()
{
    state().memos.clear();
    reset_language(state().ethiopic);
    reset_language(state().latin_words);
}
