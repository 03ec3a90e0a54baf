#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/status.h"
#include "spell/word_splitter.h"

struct Line;
struct Window;

// The spelling service: Aspell's Amharic list for Ethiopic words, the list
// $spelllat names for Latin ones, every answer kept per word.

// $spell: misspelled words on screen are underlined.
bool spell_enabled();
// Turning it on opens the Amharic list; when it cannot be had, says why
// and stays off (FALSE).
Status set_spell_enabled(bool on);
// $spelllat: the language of Latin words ("" checks none).
const char* spell_latin_language();
Status set_spell_latin_language(const char* language);

// The answer for a word: 1 spelled right, 0 misspelled, -1 not checked (a
// skipped word, a script without a list). Opens the list on first need;
// when the list cannot be opened, why is in error (when asked for).
int spell_check(const SpellWord& word, std::string* error = nullptr);
// A text's first word (&spl): the same, a word that is not checked (too
// short, digits) counting as right; -1 also for one too long.
int spell_check_text(std::string_view text, std::string* error = nullptr);
// Up to most spellings for the word, best first.
std::vector<std::string> spell_suggestions(const SpellWord& word, int most);
// Right for this session only.
void spell_ignore(const SpellWord& word);
// Right from now on: into the language's personal word list. FALSE, with
// why in error, when the list cannot be written.
Status spell_add_to_personal(const SpellWord& word, std::string& error);

// The words of a line shown from first_column over columns that are
// misspelled, as [start_column, end_column) relative to first_column; the
// word around hold (a byte offset, -1 for none) is left out and returned
// in held (start == end == -1 when none).
struct SpellMark {
    int first;
    int end;
};
void spell_row_marks(const Line* line, Encoding encoding, int32_t first_column, int columns, int tab,
                     int32_t hold, std::vector<SpellMark>& marks, int32_t& held_start, int32_t& held_end);

// A misspelling-to-be at point: the word being typed, left unmarked until
// point leaves it.
struct HeldWord {
    const Window* window = nullptr;   // compared, never followed
    const Line* line = nullptr;
    int32_t start = 0;
    int32_t end = 0;
};

// The same for the part [from, to) of a line a wrapped window shows on one
// row: the misspelled words that reach into it, as byte ranges of the line.
void spell_part_marks(const Line* line, Encoding encoding, int32_t from, int32_t to, int32_t hold,
                      std::vector<std::pair<int32_t, int32_t>>& words, int32_t& held_start, int32_t& held_end);

// The word held back from marking.
HeldWord& spell_held_word();

void spell_release();
