#include "spell/word_splitter.h"

#include <array>

#include <utf8proc.h>

#include "platform/font_map.h"
#include "text/characters.h"
#include "text/encoding_convert.h"

namespace {

enum class Kind : uint8_t { Letter, Mark, Digit, Space, Other };

Kind category_kind(int32_t code)
{
    switch (utf8proc_category(code)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
        return Kind::Letter;
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
        return Kind::Mark;
    case UTF8PROC_CATEGORY_ND:
        return Kind::Digit;
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
        return Kind::Space;
    default:
        return code == '\t' ? Kind::Space : Kind::Other;
    }
}

// ASCII and the Ethiopic block, most of what is walked, from a table made
// once from utf8proc's categories.
constexpr int32_t kEthiopic = 0x1200;
constexpr int32_t kEthiopicEnd = 0x13A0;

struct KindTable {
    std::array<Kind, 0x80> ascii{};
    std::array<Kind, kEthiopicEnd - kEthiopic> ethiopic{};
    KindTable()
    {
        for (int32_t c = 0; c < 0x80; ++c)
            ascii[static_cast<std::size_t>(c)] = category_kind(c);
        for (int32_t c = kEthiopic; c < kEthiopicEnd; ++c)
            ethiopic[static_cast<std::size_t>(c - kEthiopic)] = category_kind(c);
    }
};

Kind kind_of(int32_t code)
{
    static const KindTable table;
    if (code < 0)
        return Kind::Other;
    if (code < 0x80)
        return table.ascii[static_cast<std::size_t>(code)];
    if (code >= kEthiopic && code < kEthiopicEnd)
        return table.ethiopic[static_cast<std::size_t>(code - kEthiopic)];
    return category_kind(code);
}

WordScript script_of(int32_t c)
{
    if ((c >= 0x1200 && c <= 0x139F) || (c >= 0x2D80 && c <= 0x2DDF) || (c >= 0xAB00 && c <= 0xAB2F) ||
        (c >= 0x1E7E0 && c <= 0x1E7FF))
        return WordScript::Ethiopic;
    if (c < 0x80 || (c >= 0xC0 && c <= 0x24F) || (c >= 0x1E00 && c <= 0x1EFF) ||
        (c >= 0x2C60 && c <= 0x2C7F) || (c >= 0xA720 && c <= 0xA7FF) || (c >= 0xFB00 && c <= 0xFB06))
        return WordScript::Latin;
    return WordScript::Other;
}

// The one place a line's characters become Unicode for the dictionaries: a
// code-page byte through the font map the screen draws it with; -1 for an
// invalid byte.
int32_t unicode_at(const Line* line, int32_t offset, Encoding encoding)
{
    bool valid = true;
    int32_t code = character_code(line, offset, encoding, &valid);
    if (encoding != Encoding::Utf8)
        return code_page_code_point(static_cast<unsigned char>(code));
    return valid ? code : -1;
}

} // namespace

WordWalker::WordWalker(const Line* line, Encoding encoding, int tab, int limit_column, int32_t from,
                       int start_column)
    : line_(line), encoding_(encoding), tab_(tab < 0 ? 1 : tab), limit_(limit_column), offset_(from),
      column_(start_column)
{
}

void WordWalker::take(const Char& c)
{
    if (columns_) {
        if (columns_->size() < static_cast<std::size_t>(offset_ + c.length + 1))
            columns_->resize(static_cast<std::size_t>(offset_ + c.length + 1), -1);
        (*columns_)[static_cast<std::size_t>(offset_)] = column_;
        (*columns_)[static_cast<std::size_t>(offset_ + c.length)] = c.column;
    }
    offset_ += c.length;
    column_ = c.column;
}

bool spell_space_at(const Line* line, int32_t offset, Encoding encoding)
{
    return kind_of(unicode_at(line, offset, encoding)) == Kind::Space;
}

WordWalker::Char WordWalker::read(int32_t offset, int column) const
{
    Char c;
    c.code = unicode_at(line_, offset, encoding_);
    // A character that decoded takes the bytes its code point is written in.
    c.length = encoding_ != Encoding::Utf8 ? 1
               : c.code < 0 ? character_length(line_, offset, encoding_)
               : c.code < 0x80 ? 1 : c.code < 0x800 ? 2 : c.code < 0x10000 ? 3 : 4;
    c.column = tab_ ? character_advance(line_, offset, encoding_, column, tab_) : 0;
    return c;
}

bool WordWalker::next(SpellWord& word)
{
    const int32_t length = line_->length;
    while (offset_ < length && offset_ < stop_ && column_ < limit_) {
        Char c = read(offset_, column_);
        Kind k = kind_of(c.code);
        if (k != Kind::Letter) {
            if (k == Kind::Space)
                in_url_ = false;
            after_digit_ = k == Kind::Digit;
            take(c);
            continue;
        }
        word.start = offset_;
        word.start_column = column_;
        word.script = script_of(c.code);
        word.text.clear();
        int letters = 0;
        bool cut = false;
        while (true) {
            if (word.text.size() + 4 <= SPELL_WORD_BYTES + 4)
                append_utf8(word.text, static_cast<char32_t>(c.code));
            if (k == Kind::Letter)
                ++letters;
            take(c);
            if (offset_ >= length)
                break;
            if (column_ >= limit_) {
                cut = true;
                break;
            }
            c = read(offset_, column_);
            k = kind_of(c.code);
            if (!(k == Kind::Mark || (k == Kind::Letter && script_of(c.code) == word.script)))
                break;
        }
        word.end = offset_;
        word.end_column = column_;

        // What follows: a digit, or the "://" or "." that makes a URL of it.
        bool before_digit = false;
        if (!cut && offset_ < length) {
            Char n = read(offset_, column_);
            before_digit = kind_of(n.code) == Kind::Digit;
            if (word.script == WordScript::Latin) {
                int32_t o = offset_;
                std::string follow;
                for (int i = 0; i < 3 && o < length; ++i) {
                    Char f = read(o, 0);
                    if (f.code < 0 || f.code > 0x7F)
                        break;
                    follow += static_cast<char>(f.code);
                    o += f.length;
                }
                if (follow == "://" || (word.text == "www" && !follow.empty() && follow[0] == '.'))
                    in_url_ = true;
            }
        }

        if (in_url_)
            word.skip = WordSkip::Url;
        else if (cut || word.text.size() > SPELL_WORD_BYTES)
            word.skip = WordSkip::Long;
        else if (word.script == WordScript::Other)
            word.skip = WordSkip::Script;
        else if (letters < 2)
            word.skip = WordSkip::Short;
        else if (word.script == WordScript::Latin && (after_digit_ || before_digit))
            word.skip = WordSkip::Digits;
        else
            word.skip = WordSkip::None;
        after_digit_ = false;
        return true;
    }
    return false;
}

bool word_at_or_before(const Line* line, Encoding encoding, int32_t offset, SpellWord& word)
{
    if (offset > line->length)
        offset = line->length;
    // Back far enough for any word a dictionary takes, and on to a
    // character between words so that the walk starts where a word may
    // start; never the whole of a long line.
    constexpr int kBack = 2 * static_cast<int>(SPELL_WORD_BYTES);
    int32_t from = offset;
    for (int i = 0; i < kBack && from > 0; ++i)
        from = previous_character(line, from, encoding);
    while (from > 0 && from < offset) {
        Kind k = kind_of(unicode_at(line, from, encoding));
        if (k != Kind::Letter && k != Kind::Mark)
            break;
        from += character_length(line, from, encoding);
    }
    WordWalker walker(line, encoding, 0, INT32_MAX, from);
    SpellWord each;
    bool found = false;
    while (walker.next(each) && each.start <= offset) {
        word = each;
        found = true;
    }
    return found;
}

std::vector<SpellWord> split_words(const Line* line, Encoding encoding)
{
    std::vector<SpellWord> words;
    WordWalker walker(line, encoding, 8);
    SpellWord w;
    while (walker.next(w))
        words.push_back(w);
    return words;
}
