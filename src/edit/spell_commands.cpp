/*
 * Checks the spelling of single words and of whole buffers. The word commands take the word at or
 * before point and ask spell_check about it: 1 means correct, 0 misspelled, and a negative answer
 * that there is no verdict. The searches and the listing first probe the Ethiopic list through
 * dictionary_ready, then gather the misspelled words line by line with misspellings_of. A search
 * moves point only when it finds a word; the listing is written to a buffer of its own.
 */
#include "edit/spell_commands.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/user_io.h"
#include "edit/buffer_commands.h"
#include "screen/display.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "spell/spell.h"
#include "text/buffer.h"
#include "text/characters.h"
#include "text/encoding_convert.h"
#include "text/line.h"
#include "text/window.h"

namespace {

// Suggestions offered at most: one digit each.
constexpr int kSuggestions = 9;

// The answer for a word, saying why when there is none.
int check_or_say(const SpellWord& word)
{
    // A word too long to check gets the same negative result as one without an answer, so callers
    // need a single test.
    if (word.skip == WordSkip::Long) {
        message_write(msg(Msg::SpellTooLong));
        return -1;
    }
    std::string why;
    int answer = spell_check(word, &why);
    if (answer < 0) {
        if (!why.empty())
            message_write(msg(Msg::SpellUnavailable), why);
        else
            message_write(msg(Msg::SpellNotChecked), word.text);
    }
    return answer;
}

// The word at or before point, or a message.
bool word_at_point(SpellWord& word)
{
    Window* w = current_window();
    // The header line carries no text, so point there counts as having no word and the line is not
    // searched.
    if (!w || !w->buffer || w->point_line == w->buffer->header_line ||
        !word_at_or_before(w->point_line, w->buffer->encoding, w->point_offset, word)) {
        message_write(msg(Msg::SpellNoWord));
        return false;
    }
    return true;
}

// Replaces the word on the point line with text (UTF-8): one step to undo.
Status replace_word(const SpellWord& word, const std::string& text)
{
    Window* w = current_window();
    std::string bytes = text;
    // The conversion comes before the deletion, so a suggestion the buffer's code page cannot hold
    // is refused with the text still untouched.
    if (!buffer_codec(w->buffer).unicode()) {
        ConversionFault fault;
        if (!utf8_to_code_page_exact(text, bytes, fault)) {
            message_write(msg(Msg::CharacterRefused), fault_character_name(fault));
            return FALSE;
        }
    }
    // line_delete works from point, so point goes to the word's start first.
    w->point_offset = word.start;
    if (line_delete(word.end - word.start, false) != TRUE)
        return FALSE;
    return line_insert_run(reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<int32_t>(bytes.size()));
}

// Every misspelled word of a line, in order.
void misspellings_of(const Line* line, Encoding encoding, std::vector<SpellWord>& out)
{
    out.clear();
    WordWalker walker(line, encoding, 0);   // columns are not needed
    SpellWord word;
    // Only a plain 0 counts: skipped words and words with no verdict are passed over in silence.
    while (walker.next(word))
        if (word.skip == WordSkip::None && spell_check(word) == 0)
            out.push_back(word);
}

// Whether the list for Ethiopic words can be had; says why not.
bool dictionary_ready()
{
    SpellWord probe;
    probe.script = WordScript::Ethiopic;
    // A sample word is checked to learn whether the list answers. Only a negative answer with a
    // reason stops the command; one without a reason lets it go on.
    probe.text = "\xE1\x88\xB0\xE1\x88\x8B\xE1\x88\x9D";   // ሰላም
    std::string why;
    if (spell_check(probe, &why) < 0 && !why.empty()) {
        message_write(msg(Msg::SpellUnavailable), why);
        return false;
    }
    return true;
}

// The first misspelled word of line in the direction whose start is
// allowed, or none.
bool pick(const Line* line, Encoding encoding, bool forward, bool (*allowed)(int32_t start, int32_t at),
          int32_t at, std::vector<SpellWord>& words, SpellWord& found)
{
    misspellings_of(line, encoding, words);
    if (forward) {
        for (const SpellWord& word : words)
            if (allowed(word.start, at)) {
                found = word;
                return true;
            }
    } else {
        // Going backwards, the line's words are tried from the last, so the nearest allowed one is
        // met first.
        for (auto it = words.rbegin(); it != words.rend(); ++it)
            if (allowed(it->start, at)) {
                found = *it;
                return true;
            }
    }
    return false;
}

// Moves point to the next (forward) or previous misspelled word, wrapping
// round the buffer once.
Status find_misspelling(bool forward)
{
    Window* w = current_window();
    if (!w || !w->buffer || !dictionary_ready())
        return FALSE;
    Line* header = w->buffer->header_line;
    Line* start = w->point_line;
    const int32_t at = w->point_offset;
    const Encoding encoding = w->buffer->encoding;
    std::vector<SpellWord> words;
    SpellWord found;
    auto any = [](int32_t, int32_t) { return true; };
    auto after = [](int32_t s, int32_t a) { return s > a; };
    auto before = [](int32_t s, int32_t a) { return s < a; };
    auto up_to = [](int32_t s, int32_t a) { return s <= a; };
    auto from = [](int32_t s, int32_t a) { return s >= a; };
    auto step = [forward](Line* l) { return forward ? l->next : l->previous; };

    Line* line = start;
    bool wrapped = false;
    // The comparison is strict, so repeating the command leaves the word point stands on. With
    // misspelled words at 4, 10 and 20 and point at 10, forward takes 20 and backward takes 4.
    bool hit = start != header && pick(start, encoding, forward, forward ? +after : +before, at, words, found);
    if (!hit) {
        // The lines form a ring through the header, so stepping on comes back to start; meeting
        // the header means an end of the buffer was passed.
        for (line = step(start); line != start; line = step(line)) {
            if (line == header) {
                wrapped = true;
                continue;
            }
            if ((hit = pick(line, encoding, forward, +any, at, words, found)))
                break;
        }
    }
    // The rest of the starting line comes last and includes the word at point itself, so a lone
    // misspelled word is found again and reported as wrapped.
    if (!hit && start != header) {
        line = start;
        wrapped = true;
        hit = pick(start, encoding, forward, forward ? +up_to : +from, at, words, found);
    }
    if (!hit) {
        message_write(msg(Msg::SpellNoMisspelling));
        return FALSE;
    }
    w->point_line = line;
    w->point_offset = found.start;
    w->flags |= WFMOVE;
    if (wrapped)
        message_write(msg(Msg::SpellWrapped));
    return TRUE;
}

} // namespace

Status spell_word(int, int)
{
    SpellWord word;
    if (!word_at_point(word))
        return FALSE;
    int answer = check_or_say(word);
    if (answer < 0)
        return FALSE;
    if (answer == 1) {
        message_write(msg(Msg::SpellCorrect), word.text);
        return TRUE;
    }
    std::vector<std::string> offered = spell_suggestions(word, kSuggestions);
    if (offered.empty()) {
        message_write(msg(Msg::SpellNoSuggestions), word.text);
        return FALSE;
    }
    std::string list;
    for (std::size_t i = 0; i < offered.size(); ++i)
        list += std::to_string(i + 1) + " " + offered[i] + "  ";
    message_write(msg(Msg::SpellChoose), list);
    (void)update_display(true);
    int key = get_raw_key();
    if (key == 0)
        key = user_port().complete_key(key);   // never a byte of a longer key as an answer
    message_erase();
    // Digits run from 1 to the number offered: with three suggestions, 2 picks offered[1], while 4
    // or a letter aborts and leaves the text alone.
    if (key < '1' || key >= '1' + static_cast<int>(offered.size())) {
        message_write(msg(Msg::Aborted));
        return ABORT;
    }
    const std::string& chosen = offered[static_cast<std::size_t>(key - '1')];
    Status s = replace_word(word, chosen);
    if (s == TRUE)
        message_write(msg(Msg::SpellReplaced), word.text, chosen);
    return s;
}

Status next_misspelling(int, int) { return find_misspelling(true); }

Status previous_misspelling(int, int) { return find_misspelling(false); }

namespace {

struct Misspelled {
    std::string word;
    int64_t line;    // where it is first, counted from 1
    int64_t count;
};

} // namespace

Status spell_buffer(int, int)
{
    Window* w = current_window();
    if (!w || !w->buffer || !dictionary_ready())
        return FALSE;
    Buffer* b = w->buffer;
    std::vector<Misspelled> found;
    std::map<std::string, std::size_t> where;
    std::vector<SpellWord> words;
    int64_t number = 1;
    for (const Line* line = b->header_line->next; line != b->header_line; line = line->next, ++number) {
        misspellings_of(line, b->encoding, words);
        for (const SpellWord& word : words) {
            auto [it, added] = where.emplace(word.text, found.size());
            if (added)
                found.push_back({word.text, number, 1});
            else
                ++found[it->second].count;
        }
    }
    Buffer* list = buffer_find(msg(Msg::SpellBufferName), true, 0);
    // Run from the listing itself, the command stops here, before buffer_clear could empty the
    // buffer just checked.
    if (!list || list == b || buffer_clear(list) != TRUE)
        return FALSE;
    hold_editor_text(list);   // the words are UTF-8 whatever the buffer's encoding
    bool ok = line_append_text(list->header_line, msg(Msg::SpellBufferHeading));
    for (const Misspelled& m : found) {
        // Two 64-bit numbers of up to 20 characters, three spaces and the final NUL need 44 bytes.
        char numbers[48];
        std::snprintf(numbers, sizeof numbers, "%6lld %5lld  ", static_cast<long long>(m.line),
                      static_cast<long long>(m.count));
        ok = ok && line_append_text(list->header_line, numbers + m.word);
    }
    list->flags &= ~BUFFER_CHANGED;
    if (!ok || pop_up_listing(list) != TRUE)
        return FALSE;
    message_write(msg(Msg::SpellBufferDone), std::to_string(found.size()));
    return TRUE;
}

Status add_word(int, int)
{
    SpellWord word;
    // Either verdict will do: a word already correct can be added too, but one too long or without
    // an answer is turned away with a message.
    if (!word_at_point(word) || check_or_say(word) < 0)
        return FALSE;
    std::string why;
    if (spell_add_to_personal(word, why) != TRUE) {
        message_write(msg(Msg::SpellListFailed), why);
        return FALSE;
    }
    mark_all_windows();
    message_write(msg(Msg::SpellAdded), word.text);
    return TRUE;
}

Status ignore_word(int, int)
{
    SpellWord word;
    if (!word_at_point(word) || check_or_say(word) < 0)
        return FALSE;
    spell_ignore(word);
    mark_all_windows();
    message_write(msg(Msg::SpellIgnored), word.text);
    return TRUE;
}
