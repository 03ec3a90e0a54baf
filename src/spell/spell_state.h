#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "spell/answer_table.h"
#include "spell/dictionary.h"
#include "spell/spell.h"


// What marking a line found last, so that a redraw of the same text walks
// nothing and the next keystroke's walks only from the word it changed:
// the line's bytes as walked, the column of each character, the
// misspellings.
struct RowMemo {
    struct Mark {
        int32_t start;
        int32_t end;
        int first;   // columns of the line
        int last;
    };
    bool complete = false;        // the walk reached the line's end
    int32_t walked = 0;           // where it stopped
    int limit = -1;               // the column the walk stopped at
    int tab = 0;
    unsigned generation = 0;
    std::string text;             // the bytes walked, and the few after them it looked at
    std::vector<int> column_at;   // by byte; -1 inside a character
    std::vector<Mark> marks;
    int32_t held_start = -1;
    int32_t held_end = -1;
};

// One language's list and what it has answered.
struct SpellLanguage {
    std::unique_ptr<Dictionary> dictionary;
    std::string name;                            // "am", "en"
    AnswerTable answers;
    bool tried = false;                          // opening failed once: not again until asked anew
};

// The spelling service's part of the editor.
struct SpellState {
    bool enabled = false;          // $spell
    std::string latin = "en";      // $spelllat: the list Latin words are checked against
    SpellLanguage ethiopic;
    SpellLanguage latin_words;
    std::unordered_set<std::string> ignored;   // ignore-word, for this session
    HeldWord held;
    unsigned generation = 1;       // changes whenever an answer may have
    // By line, compared, never followed: a line freed and made again at the
    // same place holds other text, which the memo's own copy tells.
    std::unordered_map<const Line*, RowMemo> memos;
};

// The spelling layer's state; only code in src/spell touches it.
extern SpellState g_spell;
