/*
 * Cuts a line into words of one script, each with its byte range, display columns, UTF-8 text and
 * skip reason. WordWalker does the work: next looks at a character through read, sorts it by kind
 * and script, and moves past it only through take, so byte offset and column advance together. URL
 * and digit flags and a character read ahead carry over between calls. The lookups at the end are
 * loops over such a walker.
 */
#include "spell/word_splitter.h"

#include <array>

#include "base/unicode_class.h"
#include "platform/font_map.h"
#include "text/characters.h"
#include "text/encoding_convert.h"

namespace {

enum class Kind : uint8_t { Letter, Mark, Digit, Space, Other };

Kind category_kind(int32_t code)
{
    switch (unicode_class(code)) {
    case UnicodeClass::Letter: return Kind::Letter;
    case UnicodeClass::Mark: return Kind::Mark;
    case UnicodeClass::Digit: return Kind::Digit;
    case UnicodeClass::Space: return Kind::Space;
    // Unicode files the tab under control characters, so it is picked out here; as Other it would
    // end a word but leave a URL running.
    default: return code == '\t' ? Kind::Space : Kind::Other;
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

const KindTable table;

Kind kind_of(int32_t code)
{
    if (code < 0)
        return Kind::Other;
    if (code < 0x80)
        return table.ascii[static_cast<std::size_t>(code)];
    if (code >= kEthiopic && code < kEthiopicEnd)
        return table.ethiopic[static_cast<std::size_t>(code - kEthiopic)];
    return category_kind(code);
}

// Goes by range alone, so ASCII digits count as Latin too; next therefore asks only about letters.
// Greek alpha, 0x3B1, fits no range and gives Other.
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
    if (codec_for(encoding).single_byte())
        return code_page_code_point(static_cast<unsigned char>(code));
    return valid ? code : -1;
}

} // namespace

WordWalker::WordWalker(const Line* line, Encoding encoding, int tab, int limit_column, int32_t from,
                       int start_column)
    : line_(line), encoding_(encoding), codec_(codec_for(encoding)), tab_(tab < 0 ? 1 : tab), limit_(limit_column), offset_(from),
      column_(start_column)
{
}

// Must note the columns before offset_ and column_ move. A three-byte character at byte 4, from
// column 2 to 3, grows a vector of 5 entries to 8: 4 holds 2, 5 and 6 hold -1, and 7 holds 3, the
// column where the text taken so far ends.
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
    if (codec_.single_byte()) {
        c.code = unicode_at(line_, offset, encoding_);
    } else {
        bool valid = true;
        const int32_t code = codec_.code(line_, offset, &valid);
        c.code = valid ? code : -1;
    }
    // A character that decoded takes the bytes its code point is written in.
    c.length = codec_.single_byte() ? 1
               : c.code < 0 ? character_length(line_, offset, encoding_)
               : c.code < 0x80 ? 1 : c.code < 0x800 ? 2 : c.code < 0x10000 ? 3 : 4;
    if (!tab_) {
        c.column = 0;
    } else if (codec_.unicode() && c.code >= kEthiopic && c.code < kEthiopicEnd &&
               kind_of(c.code) == Kind::Letter) {
        // A letter's cells do not depend on where it stands: asked of the
        // text layer once per letter, not decoded again for every one.
        static std::array<int8_t, kEthiopicEnd - kEthiopic> cells = [] {
            std::array<int8_t, kEthiopicEnd - kEthiopic> a{};
            a.fill(-1);
            return a;
        }();
        // An entry is -1 until its letter is first met. The advance is measured from column 0, so
        // the result is the width itself, which can then be added to any column.
        int8_t& n = cells[static_cast<std::size_t>(c.code - kEthiopic)];
        if (n < 0)
            n = static_cast<int8_t>(character_advance(line_, offset, encoding_, 0, tab_));
        c.column = column + n;
    } else {
        c.column = codec_.advance(line_, offset, column, tab_);
    }
    return c;
}

bool WordWalker::next(SpellWord& word)
{
    const int32_t length = line_->length;
    while (offset_ < length && offset_ < stop_ && column_ < limit_) {
        Char c = peeked_at_ == offset_ && peeked_column_ == column_ ? peeked_ : read(offset_, column_);
        peeked_at_ = -1;
        Kind k = kind_of(c.code);
        if (k != Kind::Letter) {
            // Only a space ends a URL: after "://" the words between dots and slashes stay skipped
            // until one comes.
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
        // UTF-8 letters are their own bytes: copied at once at the end.
        const bool utf8 = codec_.unicode();
        int32_t text_end = offset_;
        while (true) {
            // A character that starts within the first 250 bytes, or right after them, is still
            // copied, so an overlong word ends up just above the bound and is told by its size: of
            // 300 ASCII letters 251 are kept, and 251 > 250 gives Long. The end offset still
            // covers all 300.
            if (offset_ - word.start <= static_cast<int32_t>(SPELL_WORD_BYTES)) {
                if (utf8)
                    text_end = offset_ + c.length;
                else if (word.text.size() + 4 <= SPELL_WORD_BYTES + 4)
                    append_utf8(word.text, static_cast<char32_t>(c.code));
            }
            if (k == Kind::Letter)
                ++letters;
            take(c);
            if (offset_ >= length)
                break;
            // The character at the limit is not read, so whether the word goes on is unknown and
            // it counts as cut, even if it ends right here. A word that ends the line has left the
            // loop already.
            if (column_ >= limit_) {
                cut = true;
                break;
            }
            c = read(offset_, column_);
            k = kind_of(c.code);
            // A mark joins a word of whatever script; a letter of another script ends it and opens
            // the next word.
            if (!(k == Kind::Mark || (k == Kind::Letter && script_of(c.code) == word.script)))
                break;
        }
        word.end = offset_;
        word.end_column = column_;
        if (utf8)
            word.text.assign(reinterpret_cast<const char*>(line_->text) + word.start,
                             static_cast<std::size_t>(text_end - word.start));

        // What follows: a digit, or the "://" or "." that makes a URL of it.
        bool before_digit = false;
        if (!cut && offset_ < length) {
            // The character that ended the word, read already; the next
            // call starts with it.
            peeked_ = c;
            peeked_at_ = offset_;
            peeked_column_ = column_;
            before_digit = k == Kind::Digit;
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
                // Set before the choice below, so that the scheme or www is itself skipped. The
                // comparison is exact: WWW does not match.
                if (follow == "://" || (word.text == "www" && !follow.empty() && follow[0] == '.'))
                    in_url_ = true;
            }
        }

        // The order decides when several reasons hold: in "3d" the single letter gives Short
        // before the digit is looked at, while "mp3" has two letters and gives Digits. A digit
        // beside an Ethiopic word does not keep it from being checked.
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
    // A start inside a word would yield only its tail, so the start moves on past letters and
    // marks. At 0 nothing can be cut off.
    while (from > 0 && from < offset) {
        Kind k = kind_of(unicode_at(line, from, encoding));
        if (k != Kind::Letter && k != Kind::Mark)
            break;
        from += character_length(line, from, encoding);
    }
    WordWalker walker(line, encoding, 0, INT32_MAX, from);
    SpellWord each;
    bool found = false;
    // The last word starting at or before offset wins: in "one two" offset 3 gives one and offset
    // 4 gives two. When none is found, word keeps its old value.
    while (walker.next(each) && each.start <= offset) {
        word = each;
        found = true;
    }
    return found;
}

// Skipped words are returned too, with their reason; columns are counted with a tab of 8.
std::vector<SpellWord> split_words(const Line* line, Encoding encoding)
{
    std::vector<SpellWord> words;
    WordWalker walker(line, encoding, 8);
    SpellWord w;
    while (walker.next(w))
        words.push_back(w);
    return words;
}
