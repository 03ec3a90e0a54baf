/*
 * Puts Aspell's C calls behind the Dictionary interface. Opening a language fetches the function
 * table, fills a config, makes a speller from it and hands that to a dictionary object, which owns
 * it until destroyed. The opener sits in a replaceable global, so a caller that asks for the
 * current opener may get one that is not Aspell's.
 */
#include "spell/aspell_library.h"
#include "spell/dictionary.h"

namespace {

// Aspell takes words of at most this many bytes; longer ones are not asked.
constexpr std::size_t kLongestWord = 250;

class AspellDictionary final : public Dictionary {
public:
    AspellDictionary(const AspellLibrary& library, AspellSpeller* speller) : a_(library), speller_(speller) {}
    ~AspellDictionary() override { a_.delete_speller(speller_); }
    AspellDictionary(const AspellDictionary&) = delete;
    AspellDictionary& operator=(const AspellDictionary&) = delete;

    int check(std::string_view word) override
    {
        if (word.empty() || word.size() > kLongestWord)
            return -1;
        int r = a_.check(speller_, word.data(), static_cast<int>(word.size()));
        // A negative result is a failure, not a misspelling, and must not be folded into 0; a
        // positive one becomes 1.
        return r < 0 ? -1 : (r ? 1 : 0);
    }

    std::vector<std::string> suggest(std::string_view word, int most) override
    {
        std::vector<std::string> out;
        if (word.empty() || word.size() > kLongestWord)
            return out;
        const AspellWordList* list = a_.suggest(speller_, word.data(), static_cast<int>(word.size()));
        if (!list)
            return out;
        AspellStringEnumeration* e = a_.elements(list);
        if (!e)
            return out;
        // With most at 0 or below nothing is fetched, yet the enumeration is still deleted below.
        // Each spelling is copied into out, since its text belongs to Aspell.
        while (static_cast<int>(out.size()) < most) {
            const char* s = a_.next(e);
            if (!s)
                break;
            out.emplace_back(s);
        }
        a_.delete_elements(e);
        return out;
    }

    void accept(std::string_view word) override
    {
        if (!word.empty() && word.size() <= kLongestWord)
            a_.add_to_session(speller_, word.data(), static_cast<int>(word.size()));
    }

    std::string personal_path() override
    {
        AspellConfig* c = a_.speller_config(speller_);
        const char* path = c ? a_.config_retrieve(c, "personal-path") : nullptr;
        return path ? path : "";
    }

private:
    // A reference, not a copy: the table must outlive the dictionary, and aspell_library returns a
    // static one.
    const AspellLibrary& a_;
    AspellSpeller* speller_;
};

DictionaryOpener g_opener = open_aspell_dictionary;

} // namespace

std::unique_ptr<Dictionary> open_aspell_dictionary(const std::string& language, std::string& error)
{
    const AspellLibrary* a = aspell_library(error);
    if (!a)
        return nullptr;
    AspellConfig* config = a->new_config();
    if (!config) {
        error = "aspell";
        return nullptr;
    }
    a->config_replace(config, "lang", language.c_str());
    a->config_replace(config, "encoding", "utf-8");
    AspellCanHaveError* made = a->new_speller(config);
    // Deleted before the outcome is looked at, so that none of the returns below has to do it.
    a->delete_config(config);
    if (!made) {
        error = "aspell";
        return nullptr;
    }
    if (a->error_number(made) != 0) {
        const char* why = a->error_message(made);
        // The message belongs to made, so it is copied into error before made is deleted.
        error = why ? why : "aspell";
        a->delete_can_have_error(made);
        return nullptr;
    }
    // On success made is not deleted: the speller taken from it passes to the dictionary, whose
    // destructor deletes it.
    return std::make_unique<AspellDictionary>(*a, a->to_speller(made));
}

DictionaryOpener dictionary_opener() { return g_opener; }

DictionaryOpener set_dictionary_opener(DictionaryOpener opener)
{
    DictionaryOpener old = g_opener;
    // Null puts Aspell's opener back, so g_opener can be called without a check; the old one is
    // returned for a caller that wants to restore it.
    g_opener = opener ? opener : open_aspell_dictionary;
    return old;
}
