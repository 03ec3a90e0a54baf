#include "spell/spell.h"

#include <algorithm>
#include <cstring>

#include "base/user_io.h"
#include "spell/personal_list.h"
#include "spell/spell_state.h"
#include "text/characters.h"
#include "text/line.h"

namespace {

SpellState& state() { return g_spell; }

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
// not tried again until asked anew ($spell or $spelllatin set).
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
    if (int known = l->answers.find(word.text); known >= 0)
        return known;
    Dictionary* d = dictionary_of(word.script, error);
    if (!d)
        return -1;
    int answer = state().ignored.count(word.text) ? 1 : d->check(word.text);
    if (answer < 0)
        return -1;
    if (l->answers.size() >= kAnswersKept)
        l->answers.clear();
    l->answers.set(word.text, answer == 1);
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
    WordWalker walker(line, current_encoding(), 0);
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
        l->answers.set(word.text, true);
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
    l->answers.set(word.text, true);
    ++state().generation;
    return TRUE;
}

namespace {

// Whether word is the one around hold (a byte offset, -1 for none), held
// back while it is typed; of two that touch at hold, the first.
bool held_back(const SpellWord& word, int32_t hold, int32_t& held_start, int32_t& held_end)
{
    if (held_start >= 0 || hold < word.start || hold > word.end)
        return false;
    held_start = word.start;
    held_end = word.end;
    return true;
}

// Walks words from a walker's place to the limit: the misspelled ones into
// marks, the one around hold held back.
void walk_marks(WordWalker& walker, int32_t hold, std::vector<RowMemo::Mark>& marks, int32_t& held_start,
                int32_t& held_end)
{
    SpellWord word;
    while (walker.next(word)) {
        if (word.skip != WordSkip::None || held_back(word, hold, held_start, held_end))
            continue;
        if (spell_check(word) == 0)
            marks.push_back({word.start, word.end, word.start_column, word.end_column});
    }
}

// Where marking may start again in a line whose first bytes [0, same) are
// as last walked: at the last space before from (itself < same), or the
// line's start; -1 when none is near enough (a walk from the start is as
// cheap then).
int32_t restart_point(const RowMemo& memo, const Line* line, Encoding encoding, int32_t from, int32_t same)
{
    constexpr int kBack = 2 * static_cast<int>(SPELL_WORD_BYTES);
    int steps = 0;
    for (int32_t k = from; k > 0; --k) {
        if (k >= static_cast<int32_t>(memo.column_at.size()) || memo.column_at[static_cast<std::size_t>(k)] < 0)
            continue;
        if (++steps > kBack)
            return -1;
        if (k + character_length(line, k, encoding) <= same && spell_space_at(line, k, encoding))
            return k;
    }
    return 0;
}

// The first space at or after from within the walked text (its bytes are
// at shift further on in line now), -1 when none is near enough.
int32_t next_space(const RowMemo& memo, const Line* line, Encoding encoding, int32_t shift, int32_t from,
                   int32_t end)
{
    constexpr int kAhead = 2 * static_cast<int>(SPELL_WORD_BYTES);
    int steps = 0;
    for (int32_t k = from; k < end; ++k) {
        if (memo.column_at[static_cast<std::size_t>(k)] < 0)
            continue;
        if (++steps > kAhead)
            return -1;
        if (spell_space_at(line, k + shift, encoding))
            return k;
    }
    return -1;
}

// The bytes a and b begin with, of their first n; in blocks memcmp
// compares many bytes at a time, as a line is compared key after key.
constexpr int32_t kBlock = 64;

int32_t common_prefix(const char* a, const char* b, int32_t n)
{
    int32_t i = 0;
    while (i + kBlock <= n && std::memcmp(a + i, b + i, kBlock) == 0)
        i += kBlock;
    return static_cast<int32_t>(std::mismatch(a + i, a + n, b + i).first - a);
}

// The bytes that end at a_end and b_end are the same for, of their last n.
int32_t common_suffix(const char* a_end, const char* b_end, int32_t n)
{
    int32_t i = 0;
    while (i + kBlock <= n && std::memcmp(a_end - i - kBlock, b_end - i - kBlock, kBlock) == 0)
        i += kBlock;
    while (i < n && a_end[-1 - i] == b_end[-1 - i])
        ++i;
    return i;
}

// Brings memo (the walk of an earlier text of line, or none) up to the
// line's text with hold at point: the bytes both texts begin with keep
// their marks up to the last space before the first change, the bytes they
// end with keep theirs (moved) from the first space after the last change,
// and only what lies between is walked. False when memo cannot tell (it is
// then walked afresh).
bool mark_from_memo(RowMemo& memo, const Line* line, Encoding encoding, int limit, int tab, int32_t hold)
{
    const int32_t walked = memo.walked;
    const auto kept = static_cast<int32_t>(memo.text.size());
    const int32_t length = line->length;
    const auto* now = reinterpret_cast<const char*>(line->text);
    const int32_t n = std::min(kept, length);
    const int32_t same = common_prefix(now, memo.text.data(), n);
    const bool fresh = memo.column_at.empty();
    if (!fresh && same == kept && (!memo.complete || kept == length)) {
        // At the held word's start, a word ending there would be held instead.
        const bool same_hold = hold < 0 ? memo.held_start < 0
                                        : memo.held_start >= 0 && hold <= memo.held_end &&
                                              (hold > memo.held_start || hold == 0) && hold >= memo.held_start;
        if (same_hold)
            return true;   // nothing to walk
    }

    // Where the walk starts: a space before every change and both held words.
    int32_t from = 0;
    if (!fresh && memo.held_start >= 0 && same > memo.held_start && (hold < 0 || hold > memo.held_start)) {
        // Typing in the held word: the walk starts at it. Nothing before it
        // changed, and a walk reaches a word it checks with nothing carried
        // over (no digit before a Latin word, no URL), as one starting there.
        from = memo.held_start;
    } else if (!fresh) {
        int32_t first = same;
        if (memo.held_start >= 0)
            first = std::min(first, memo.held_start);
        if (hold >= 0)
            first = std::min(first, hold - 1);   // the word held may end at hold
        from = std::max<int32_t>(restart_point(memo, line, encoding, first, same), 0);
    }

    // Where it ends: a space after the last change and both held words, the
    // rest of the line as it was, moved; only for a walk that reached the
    // line's end with no tab after the change (a moved tab changes width).
    int32_t stop_old = -1;
    const int32_t shift = length - walked;
    if (!fresh && memo.complete) {
        int32_t tail = common_suffix(now + length, memo.text.data() + kept, n - same);
        int32_t last = walked - tail;   // the old text's first unchanged byte at the end
        if (memo.held_start >= 0)
            last = std::max(last, memo.held_end + 1);
        if (hold >= 0)
            last = std::max(last, hold - shift + 1);
        if (last < walked && last >= from) {
            stop_old = next_space(memo, line, encoding, shift, last, walked);
            // The moved bytes must be the same bytes, and hold no tab.
            if (stop_old >= 0 && (stop_old + shift < from || stop_old < walked - tail ||
                                  std::memchr(memo.text.data() + stop_old, '\t',
                                              static_cast<std::size_t>(walked - stop_old))))
                stop_old = -1;
        }
    }

    // The moved end's marks put aside, its columns moved in place to where
    // its bytes are now; the rest is changed in place, keeping its room for
    // the next keystroke.
    static std::vector<RowMemo::Mark> moved_marks;
    moved_marks.clear();
    if (stop_old >= 0)
        for (const RowMemo::Mark& m : memo.marks)
            if (m.start >= stop_old)
                moved_marks.push_back(m);
    std::erase_if(memo.marks, [from](const RowMemo::Mark& m) { return m.end > from; });
    const int start_column = from ? memo.column_at[static_cast<std::size_t>(from)] : 0;
    if (from && start_column < 0)
        return false;
    std::vector<int>& columns = memo.column_at;
    const auto at = [](int32_t k) { return static_cast<std::ptrdiff_t>(k); };
    int old_front = 0;
    int old_back = 0;
    if (stop_old >= 0) {
        old_front = columns[static_cast<std::size_t>(stop_old)];
        old_back = columns[static_cast<std::size_t>(walked)];
        if (shift > 0) {
            columns.resize(static_cast<std::size_t>(length) + 1);
            std::copy_backward(columns.begin() + at(stop_old), columns.begin() + at(walked) + 1,
                               columns.begin() + at(length) + 1);
        } else {
            if (shift < 0)
                std::copy(columns.begin() + at(stop_old), columns.begin() + at(walked) + 1,
                          columns.begin() + at(stop_old + shift));
            columns.resize(static_cast<std::size_t>(length) + 1);
        }
        // The walk writes the columns of the characters it takes.
        if (stop_old + shift > from + 1)
            std::fill(columns.begin() + at(from) + 1, columns.begin() + at(stop_old + shift), -1);
    } else {
        columns.resize(std::min<std::size_t>(columns.size(), static_cast<std::size_t>(from) + 1));
    }
    WordWalker walker(line, encoding, tab, limit, from, start_column);
    walker.record_columns(&columns);
    if (stop_old >= 0)
        walker.stop_at(stop_old + shift);
    int32_t held_start = -1;
    int32_t held_end = -1;
    walk_marks(walker, hold, memo.marks, held_start, held_end);

    bool complete = walker.offset() >= length;
    if (stop_old >= 0) {
        if (walker.offset() != stop_old + shift)
            return false;   // the walk met the limit first
        const int moved = walker.column() - old_front;
        if (old_back + moved >= limit)
            return false;   // the moved text would run past the edge
        for (const RowMemo::Mark& m : moved_marks)
            memo.marks.push_back({m.start + shift, m.end + shift, m.first + moved, m.last + moved});
        columns[static_cast<std::size_t>(stop_old + shift)] = walker.column();
        for (auto k = static_cast<std::size_t>(stop_old + shift) + 1; k <= static_cast<std::size_t>(length); ++k)
            if (columns[k] >= 0)
                columns[k] += moved;
        complete = true;
    }
    const int32_t end = complete && stop_old >= 0 ? length : walker.offset();
    memo.column_at.resize(static_cast<std::size_t>(end) + 1, -1);
    if (stop_old < 0)
        memo.column_at[static_cast<std::size_t>(end)] = walker.column();
    // What follows the walk's end decides its last word (a digit, "://").
    constexpr int32_t kLookedAt = 12;
    const auto keep = static_cast<std::size_t>(std::min(length, end + kLookedAt));
    memo.text.resize(std::min<std::size_t>(static_cast<std::size_t>(same), keep));
    memo.text.append(now + memo.text.size(), keep - memo.text.size());
    memo.walked = end;
    memo.held_start = held_start;
    memo.held_end = held_end;
    memo.complete = complete;
    return true;
}

} // namespace

void spell_row_marks(const Line* line, Encoding encoding, int32_t first_column, int columns, int tab,
                     int32_t hold, std::vector<SpellMark>& marks, int32_t& held_start, int32_t& held_end)
{
    SpellState& s = state();
    marks.clear();
    held_start = held_end = -1;
    // The walk goes on past the right edge, so that a word the edge cuts is
    // checked whole; in steps, so that a window scrolled sideways a column
    // at a time walks again only now and then.
    constexpr int64_t kPast = 64;
    const int64_t needed = static_cast<int64_t>(first_column) + columns + kPast;
    const int64_t stepped = (needed + kPast - 1) / kPast * kPast;
    int limit = stepped > INT32_MAX ? INT32_MAX : static_cast<int>(stepped);

    // Lines of UTF-8 buffers are remembered: the ones redrawn key after
    // key, shifted by a line put in above them or scrolled sideways. Not a
    // long one: its copy and columns would cost more than its walk.
    constexpr int32_t kRememberedBytes = 16 * 1024;
    const bool remember = codec_for(encoding).unicode() && line->length <= kRememberedBytes;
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
        if (memo.tab == tab && memo.generation == s.generation && memo.complete)
            limit = std::max(limit, memo.limit);   // it walked to the end: any limit will do
        else if (memo.tab == tab && memo.generation == s.generation && memo.limit >= needed)
            limit = memo.limit;
        else
            memo = RowMemo{};
        if (!mark_from_memo(memo, line, encoding, limit, tab, hold)) {
            memo = RowMemo{};
            (void)mark_from_memo(memo, line, encoding, limit, tab, hold);
        }
        memo.limit = limit;
        memo.tab = tab;
        memo.generation = s.generation;
        held_start = memo.held_start;
        held_end = memo.held_end;
        for (const RowMemo::Mark& m : memo.marks)
            if (m.last > first_column)
                marks.push_back({m.first - first_column, m.last - first_column});
        return;
    }
    for (const RowMemo::Mark& m : found)
        if (m.last > first_column)
            marks.push_back({static_cast<int>(m.first - first_column), static_cast<int>(m.last - first_column)});
}

void spell_part_marks(const Line* line, Encoding encoding, int32_t from, int32_t to, int32_t hold,
                      std::vector<std::pair<int32_t, int32_t>>& words, int32_t& held_start, int32_t& held_end)
{
    words.clear();
    held_start = held_end = -1;
    // Back to a space, where a walk may start afresh; never far.
    constexpr int kBack = 2 * static_cast<int>(SPELL_WORD_BYTES);
    int32_t start = from;
    for (int i = 0; i < kBack && start > 0; ++i) {
        start = previous_character(line, start, encoding);
        if (spell_space_at(line, start, encoding))
            break;
    }
    // Columns count characters (tabs one) only to stop a word longer than
    // any list takes: the part itself is never cut.
    const int64_t limit = static_cast<int64_t>(to - start) + kBack;
    WordWalker walker(line, encoding, 1, limit > INT32_MAX ? INT32_MAX : static_cast<int>(limit), start);
    SpellWord word;
    while (walker.next(word) && word.start < to) {
        if (word.end <= from || word.skip != WordSkip::None ||
            held_back(word, hold, held_start, held_end))
            continue;
        if (spell_check(word) == 0)
            words.emplace_back(word.start, word.end);
    }
}

HeldWord& spell_held_word() { return state().held; }

void spell_release()
{
    state().memos.clear();
    reset_language(state().ethiopic);
    reset_language(state().latin_words);
}
