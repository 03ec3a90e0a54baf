#include "spell/spell.h"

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
    return TRUE;
}

void spell_row_marks(const Line* line, Encoding encoding, int32_t first_column, int columns, int tab,
                     int32_t hold, std::vector<SpellMark>& marks, int32_t& held_start, int32_t& held_end)
{
    marks.clear();
    held_start = held_end = -1;
    const int64_t last = static_cast<int64_t>(first_column) + columns;
    WordWalker walker(line, encoding, tab, last > INT32_MAX ? INT32_MAX : static_cast<int>(last));
    SpellWord word;
    while (walker.next(word)) {
        if (word.end_column <= first_column || word.skip != WordSkip::None)
            continue;
        if (hold >= word.start && hold <= word.end) {
            held_start = word.start;
            held_end = word.end;
            continue;
        }
        if (spell_check(word) == 0)
            marks.push_back({static_cast<int>(word.start_column - first_column),
                             static_cast<int>(word.end_column - first_column)});
    }
}

HeldWord& spell_held_word() { return state().held; }

void spell_release()
{
    reset_language(state().ethiopic);
    reset_language(state().latin_words);
}
