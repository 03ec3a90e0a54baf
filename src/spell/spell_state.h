#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "spell/dictionary.h"

struct Line;
struct Window;

// A misspelling-to-be at point: the word being typed, left unmarked until
// point leaves it.
struct HeldWord {
    const Window* window = nullptr;   // compared, never followed
    const Line* line = nullptr;
    int32_t start = 0;
    int32_t end = 0;
};

// One language's list and what it has answered.
struct SpellLanguage {
    std::unique_ptr<Dictionary> dictionary;
    std::string name;                            // "am", "en"
    std::unordered_map<std::string, bool> answers;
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
};
