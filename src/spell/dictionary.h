#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One language's word list. Words are UTF-8.
class Dictionary {
public:
    virtual ~Dictionary() = default;
    // 1 when the word is spelled right, 0 when not, -1 when it cannot be
    // checked (too long for the list, or the list failed).
    virtual int check(std::string_view word) = 0;
    // Up to most spellings the list offers instead of word, best first.
    virtual std::vector<std::string> suggest(std::string_view word, int most) = 0;
    // The word is right for the rest of the session.
    virtual void accept(std::string_view word) = 0;
    // Where the language's personal word list lives (empty when unknown).
    virtual std::string personal_path() = 0;
};

// Opens the word list of a language ("am", "en"); none, with why in error,
// when the library or the list cannot be had.
using DictionaryOpener = std::unique_ptr<Dictionary> (*)(const std::string& language, std::string& error);
std::unique_ptr<Dictionary> open_aspell_dictionary(const std::string& language, std::string& error);

// The opener the spelling service uses: Aspell's, or a stand-in (tests).
DictionaryOpener dictionary_opener();
DictionaryOpener set_dictionary_opener(DictionaryOpener opener);
