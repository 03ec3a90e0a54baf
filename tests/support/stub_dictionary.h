#pragma once
// Word lists for tests in place of Aspell's: the words that are right, what
// is offered instead of a word, every question counted.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "spell/dictionary.h"

struct StubLists {
    std::set<std::string> right;
    std::map<std::string, std::vector<std::string>> offers;
    std::set<std::string> missing;   // languages that fail to open
    std::string personal_path;       // where add-word writes
    int checks = 0;                  // questions asked of any list
    std::vector<std::string> opened; // languages opened, in order
};
StubLists& stub_lists();

// Puts the stub lists in place (fresh) for the scope's life.
class StubDictionaryScope {
public:
    StubDictionaryScope();
    ~StubDictionaryScope();
    StubDictionaryScope(const StubDictionaryScope&) = delete;
    StubDictionaryScope& operator=(const StubDictionaryScope&) = delete;

private:
    DictionaryOpener saved_;
};
