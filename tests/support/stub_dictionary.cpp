/*
 * Answers spelling questions from lists the test fills, in place of a real dictionary. While a
 * scope object lives, the installed opener hands out stubs that hold no state and share one set of
 * lists. Starting a scope empties those lists, so fill them after it.
 */
#include "support/stub_dictionary.h"

namespace {

class StubDictionary final : public Dictionary {
public:
    int check(std::string_view word) override
    {
        ++stub_lists().checks;
        return stub_lists().right.count(std::string(word)) ? 1 : 0;
    }
    std::vector<std::string> suggest(std::string_view word, int most) override
    {
        auto it = stub_lists().offers.find(std::string(word));
        if (it == stub_lists().offers.end())
            return {};
        std::vector<std::string> out = it->second;
        // Cut only when too long, as resize would pad a shorter list with empty words.
        if (static_cast<int>(out.size()) > most)
            out.resize(static_cast<std::size_t>(most));
        return out;
    }
    void accept(std::string_view word) override { stub_lists().right.insert(std::string(word)); }
    std::string personal_path() override { return stub_lists().personal_path; }
};

std::unique_ptr<Dictionary> open_stub(const std::string& language, std::string& error)
{
    // A language that fails is not added to opened.
    if (stub_lists().missing.count(language)) {
        error = "no word list for " + language;
        return nullptr;
    }
    stub_lists().opened.push_back(language);
    return std::make_unique<StubDictionary>();
}

} // namespace

StubLists& stub_lists()
{
    static StubLists lists;
    return lists;
}

StubDictionaryScope::StubDictionaryScope() : saved_(set_dictionary_opener(open_stub)) { stub_lists() = StubLists{}; }

StubDictionaryScope::~StubDictionaryScope() { set_dictionary_opener(saved_); }
