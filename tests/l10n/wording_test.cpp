// What the editor says keeps to the project's Amharic wording
// (doc/amharic-glossary.md): the spellings and words it rules out appear in
// no message and nowhere in the help file, and Amharic takes Ethiopic
// punctuation.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "screen/message_catalogue.h"

namespace {

const std::string kDoc = std::string(OVREL_TEST_SOURCE_DIR) + "/../doc/";

std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The cells of column `column` of the markdown table under `heading`.
std::vector<std::string> table_column(const std::string& doc, const std::string& heading, int column)
{
    std::vector<std::string> cells;
    std::size_t at = doc.find(heading);
    if (at == std::string::npos)
        return cells;
    std::istringstream lines(doc.substr(at));
    std::string line;
    int rows = 0;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0)
            break;
        if (line.empty() || line[0] != '|')
            continue;
        if (rows++ < 2)
            continue;  // the header and its rule
        std::vector<std::string> row;
        std::string cell;
        std::istringstream parts(line.substr(1));
        while (std::getline(parts, cell, '|'))
            row.push_back(cell);
        if (column >= static_cast<int>(row.size()))
            continue;
        // A cell may list several, by commas.
        std::istringstream items(row[column]);
        std::string item;
        while (std::getline(items, item, ',')) {
            const auto first = item.find_first_not_of(' ');
            const auto last = item.find_last_not_of(' ');
            if (first != std::string::npos)
                cells.push_back(item.substr(first, last - first + 1));
        }
    }
    return cells;
}

// Everything the user reads: every catalogue text, then the help file.
std::vector<std::pair<std::string, std::string>> texts()
{
    std::vector<std::pair<std::string, std::string>> all;
    for (int i = 0; i < static_cast<int>(Msg::Count); ++i)
        all.emplace_back("message " + std::to_string(i), msg_source(static_cast<Msg>(i)));
    all.emplace_back("help file", read_text(kDoc + "divivovo.hlp.txt"));
    return all;
}

bool ethiopic_at(const std::string& s, std::size_t end)
{
    // The character that ends just before `end` is Ethiopic (U+1200..U+139F).
    if (end == 0)
        return false;
    const auto* text = reinterpret_cast<const unsigned char*>(s.data());
    const int32_t start = utf8_previous(text, static_cast<int32_t>(end));
    const Utf8Char c = utf8_decode(text + start, static_cast<int32_t>(end) - start);
    return c.valid && c.code >= 0x1200 && c.code <= 0x139F;
}

// Whole words: split at spaces and punctuation, Ethiopic or ASCII.
std::vector<std::string> words_of(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string ch = text.substr(i, static_cast<std::size_t>(n));
        const bool separator = (n == 1 && !std::isalnum(c) && c != '-') || ch == "፡" || ch == "።" ||
                               ch == "፣" || ch == "፤" || ch == "፥" || ch == "፦" || ch == "፧";
        if (separator) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
        i += static_cast<std::size_t>(n);
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

const std::string kGlossary = read_text(kDoc + "amharic-glossary.md");

TEST(Wording, GlossaryTablesAreRead)
{
    EXPECT_GE(table_column(kGlossary, "## Words", 2).size(), 10u);
    EXPECT_GE(table_column(kGlossary, "## Words not used", 0).size(), 4u);
}

TEST(Wording, NoSpellingTheGlossaryRulesOut)
{
    for (const std::string& stem : table_column(kGlossary, "## Words\n", 2))
        for (const auto& [where, text] : texts())
            EXPECT_EQ(text.find(stem), std::string::npos) << where << " holds " << stem << ": " << text;
}

TEST(Wording, NoWordTheGlossaryRulesOut)
{
    const std::vector<std::string> ruled_out = table_column(kGlossary, "## Words not used", 0);
    for (const auto& [where, text] : texts())
        for (const std::string& word : words_of(text))
            for (const std::string& bad : ruled_out)
                EXPECT_NE(word, bad) << where << ": " << text;
}

TEST(Wording, AmharicTakesEthiopicPunctuation)
{
    for (const auto& [where, text] : texts()) {
        for (std::size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", at + 1))
            EXPECT_FALSE(ethiopic_at(text, at)) << where << " has an ASCII comma after Amharic: " << text;
        EXPECT_EQ(text.find("::"), std::string::npos) << where << ": " << text;
    }
}

// What the user reads of counts and questions: the verb last, and plural
// with a plural subject.
TEST(Wording, VerbsComeLastAndAgree)
{
    EXPECT_STREQ(msg(Msg::FileCountWrittenPlural), "ተጻፉ");
    EXPECT_STREQ(msg(Msg::FileCountReadPlural), "ተነበቡ");
    EXPECT_STREQ(msg(Msg::FileCountInsertedPlural), "ገቡ");
    EXPECT_STREQ(msg(Msg::QueryObject), "ን");
}

} // namespace

#include "command/command_loop.h"
#include "support/editor_fixture.h"

namespace {

// The words of three or more Latin letters on the message line, less the
// command names and key names the user typed or reads as keys.
std::string english_words(const std::string& row)
{
    std::string found;
    std::string word;
    for (char c : row + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        if (word.size() >= 3)
            found += word + " ";
        word.clear();
    }
    return found;
}

struct ShownCase {
    const char* name;
    const char* keys;
    bool waits;  // the keys leave a prompt waiting
};

// Prompts and reports that once stood in English.
const ShownCase kShown[] = {
    {"count_words", "M-.M->M-^C", false},
    {"apropos_prompt", "M-xapropos^M", true},
    {"search_prompt", "^S", true},
    {"query_replace_prompt", "M-^R", true},
    {"incremental_search_prompt", "^XS", true},
    {"fill_without_column", "^U0M-xset-fill-column^MM-q", false},
};

class ShownInAmharic : public LatinEditorTest, public testing::WithParamInterface<ShownCase> {
protected:
    // The message line after the keys, or while the prompt they open waits.
    std::string shown(const ShownCase& c)
    {
        if (!c.waits) {
            type(c.keys);
            return host.row_text(24);
        }
        std::string error;
        EXPECT_TRUE(keys.push(host, c.keys, error)) << error;
        for (int i = 0; i < 20 && !host.starved(); ++i)
            command_loop_pass();
        EXPECT_TRUE(host.starved());
        host.clear_starved();
        return host.bottom_when_starved();
    }
};

TEST_P(ShownInAmharic, NoEnglishOnTheMessageLine)
{
    load_buffer("one two three\n");
    const std::string row = shown(GetParam());
    EXPECT_NE(row.find_first_not_of(' '), std::string::npos) << "nothing shown";
    EXPECT_EQ(english_words(row), "") << row;
}

INSTANTIATE_TEST_SUITE_P(Messages, ShownInAmharic, testing::ValuesIn(kShown),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
