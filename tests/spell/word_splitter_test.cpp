// The words the spelling service checks: runs of letters and marks of one
// script, what ends them, and the words it leaves unchecked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/font_map.h"
#include "spell/word_splitter.h"
#include "support/font_scope.h"
#include "support/hand_built.h"

namespace {

// A checked word adds nothing to its text, so expected lists can name it plainly.
const char* skip_name(WordSkip s)
{
    switch (s) {
    case WordSkip::None: return "";
    case WordSkip::Script: return ":script";
    case WordSkip::Short: return ":short";
    case WordSkip::Digits: return ":digits";
    case WordSkip::Url: return ":url";
    case WordSkip::Long: return ":long";
    }
    return "?";
}

// The words of a line as "word" (checked) or "word:why" (skipped).
std::vector<std::string> words_of(const std::string& text, Encoding encoding)
{
    Line* line = make_line(text);
    std::vector<std::string> out;
    // Each word's text is copied into out together with its suffix before the line is released.
    for (const SpellWord& w : split_words(line, encoding))
        out.push_back(w.text + skip_name(w.skip));
    line_release(line);
    return out;
}

// A line and the words expected from it, written as words_of gives them: "s:short" is the word
// "s", left unchecked for being short.
struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> words;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class WordSplitter : public testing::TestWithParam<SplitCase> {};

TEST_P(WordSplitter, FindsTheWordsOfUtf8Text)
{
    EXPECT_EQ(words_of(GetParam().line, Encoding::Utf8), GetParam().words) << GetParam().line;
}

// Some results depend on which reason wins. In "mp3 3d" the two letters of "mp" are skipped for
// the digit, but the lone "d" is reported as short. Every word of an address up to the next space
// is marked as url, and checking resumes after it. A stray \xFF splits a word in two, while an
// unfinished character at the end of the line is dropped.
INSTANTIATE_TEST_SUITE_P(Lines, WordSplitter, testing::Values(
    SplitCase{"amharic_spaces", "ሰላም ኢትዮጵያ  ሀገር", {"ሰላም", "ኢትዮጵያ", "ሀገር"}},
    SplitCase{"wordspace_and_full_stop", "ሰላም፡ኢትዮጵያ።ሀገር", {"ሰላም", "ኢትዮጵያ", "ሀገር"}},
    SplitCase{"every_ethiopic_mark", "ቤት፣ትምህርት፤ሀገር፥ቃል፦ጥያቄ፧ነው፨ሰላም",
              {"ቤት", "ትምህርት", "ሀገር", "ቃል", "ጥያቄ", "ነው", "ሰላም"}},
    SplitCase{"ethiopic_numerals_and_digits", "ሰላም፲፪ቤት 12ሀገር",
              {"ሰላም", "ቤት", "ሀገር"}},
    SplitCase{"latin_punctuation", "hello, world! (it's) \"quoted\"",
              {"hello", "world", "it", "s:short", "quoted"}},
    SplitCase{"latin_punctuation_ends_amharic", "ሰላም,ሀገር.ቤት", {"ሰላም", "ሀገር", "ቤት"}},
    SplitCase{"mixed_scripts_touching", "ሰላምhello world", {"ሰላም", "hello", "world"}},
    SplitCase{"one_letter_words", "ሀ a ab ሀሁ", {"ሀ:short", "a:short", "ab", "ሀሁ"}},
    SplitCase{"latin_with_digits", "mp3 3d abc a1b", {"mp:digits", "d:short", "abc", "a:short", "b:short"}},
    SplitCase{"url_skipped_to_the_space", "see https://example.com/path now",
              {"see", "https:url", "example:url", "com:url", "path:url", "now"}},
    SplitCase{"www_skipped", "www.example.org and", {"www:url", "example:url", "org:url", "and"}},
    SplitCase{"combining_mark_joins", "cafe\xCC\x81 ok", {"cafe\xCC\x81", "ok"}},
    SplitCase{"other_scripts_not_checked", "λόγος ሰላም", {"λόγος:script", "ሰላም"}},
    SplitCase{"invalid_byte_ends_a_word", "ሰላ\xFFም ab\xC3", {"ሰላ", "ም:short", "ab"}},
    SplitCase{"nothing_but_marks", " ።፣ 123 ", {}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(WordSplitterColumns, CountColumnsAsTheScreenDraws)
{
    // Bytes and columns part ways here. The tab is one byte but fills columns 0 to 7; the three
    // Ethiopic letters take three bytes and one column each, so bytes 1 to 10 are columns 8 to 11.
    // After the space, two wide characters cover 12 to 16 and "ab" ends at 18.
    Line* line = make_line("\tሰላም 世界ab");
    std::vector<SpellWord> w = split_words(line, Encoding::Utf8);
    line_release(line);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].script, WordScript::Ethiopic);
    EXPECT_EQ(w[0].start, 1);
    EXPECT_EQ(w[0].end, 10);
    EXPECT_EQ(w[0].start_column, 8);   // after the tab
    EXPECT_EQ(w[0].end_column, 11);
    EXPECT_EQ(w[1].script, WordScript::Other);
    EXPECT_EQ(w[1].start_column, 12);
    EXPECT_EQ(w[1].end_column, 16);   // wide characters, two columns each
    EXPECT_EQ(w[2].script, WordScript::Latin);
    EXPECT_EQ(w[2].end_column, 18);
}

TEST(WordSplitterCodePage, ChecksTheWordsTheFontMapShows)
{
    // The font must be in place before the text is converted, and must stay for the split, since
    // both depend on the same map.
    FontScope font(ethiopic_font_map());
    const std::string utf8 = "ሰላም ሀገር ቤት,ትምህርት 12ሀ";
    std::string bytes = utf8_to_code_page(utf8);
    // The text has no question mark of its own, so one in the bytes means a character was lost and
    // the comparison below would prove nothing.
    ASSERT_EQ(bytes.find('?'), std::string::npos) << "the code page lacks a test character";
    EXPECT_EQ(words_of(bytes, Encoding::CodePage), words_of(utf8, Encoding::Utf8));
}

TEST(WordSplitterLimits, StopsAtTheLimitColumnAndCutsAWordRunningPastIt)
{
    std::string text(4000, 'a');   // one long word
    text += " ab";
    Line* line = make_line(text);
    // Tab size 8, limit column 80. Each "a" is one byte and one column, so the cut falls at byte
    // 80 as well.
    WordWalker walker(line, Encoding::Utf8, 8, 80);
    SpellWord w;
    ASSERT_TRUE(walker.next(w));
    EXPECT_EQ(w.skip, WordSkip::Long);
    EXPECT_EQ(w.end, 80) << "walked past the columns shown";
    // The " ab" at the end lies beyond the limit, so only the unlimited split below finds it.
    EXPECT_FALSE(walker.next(w));
    std::vector<SpellWord> all = split_words(line, Encoding::Utf8);
    // The checks that follow read the words' text after the line is gone, so split_words must
    // return words that do not point into it.
    line_release(line);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].skip, WordSkip::Long) << "longer than a dictionary takes";
    // The run is 4000 bytes long, but only its beginning may be kept as text.
    EXPECT_LE(all[0].text.size(), SPELL_WORD_BYTES + 4);
    EXPECT_EQ(all[1].text, "ab");
}

TEST(WordSplitterAtPoint, FindsTheWordAtOrBeforeAnOffset)
{
    // Three bytes to a letter: the first word is bytes 0 to 9, the spaces are 9 and 10, the second
    // word is 11 to 26, and the full stop and last space bring the length to 30.
    Line* line = make_line("ሰላም  ኢትዮጵያ። ");
    SpellWord w;
    EXPECT_TRUE(word_at_or_before(line, Encoding::Utf8, 3, w));
    EXPECT_EQ(w.text, "ሰላም");
    EXPECT_TRUE(word_at_or_before(line, Encoding::Utf8, 9, w)) << "just after its end";
    EXPECT_EQ(w.text, "ሰላም");
    EXPECT_TRUE(word_at_or_before(line, Encoding::Utf8, 10, w)) << "between words: the one before";
    EXPECT_EQ(w.text, "ሰላም");
    EXPECT_TRUE(word_at_or_before(line, Encoding::Utf8, line->length, w));
    EXPECT_EQ(w.text, "ኢትዮጵያ");
    EXPECT_TRUE(word_at_or_before(line, Encoding::Utf8, 0, w)) << "at its start";
    EXPECT_EQ(w.text, "ሰላም");
    line_release(line);
    // No word lies at or before offset 2, which falls inside the three bytes of the full stop, so
    // the search must fail and not run off the start.
    Line* none = make_line(" ። ");
    EXPECT_FALSE(word_at_or_before(none, Encoding::Utf8, 2, w));
    line_release(none);
}

} // namespace
