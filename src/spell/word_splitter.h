#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "text/buffer.h"
#include "text/line.h"

// The words of a line as the spelling service sees them: a word is a run of
// letters and combining marks of one script. Ethiopic words end at spaces,
// Ethiopic punctuation, digits and numerals, Latin words at punctuation too.
enum class WordScript : uint8_t { Ethiopic, Latin, Other };

// A word checked against no dictionary, and why.
enum class WordSkip : uint8_t {
    None,      // checked
    Script,    // a script without a dictionary
    Short,     // fewer than two letters
    Digits,    // a Latin word touching a digit ("mp3")
    Url,       // part of a URL
    Long,      // longer than a dictionary takes, or past the walk's limit
};

// Bytes of the longest word given to a dictionary.
constexpr std::size_t SPELL_WORD_BYTES = 250;

struct SpellWord {
    int32_t start = 0;        // bytes of the line: [start, end)
    int32_t end = 0;
    int start_column = 0;     // display columns it covers: [start_column, end_column)
    int end_column = 0;
    WordScript script = WordScript::Other;
    WordSkip skip = WordSkip::None;
    std::string text;         // UTF-8 (code-page text through the font map)
};

// Walks the words of one line from its start, counting display columns as
// the screen draws them (with tab 0, none: every column reads 0); stops
// once a word would start at or past limit_column, and cuts a word running
// past it (so that a long line is walked only as far as it is shown).
class WordWalker {
public:
    // from: a character boundary to start at, shown at start_column.
    WordWalker(const Line* line, Encoding encoding, int tab, int limit_column = INT32_MAX, int32_t from = 0,
               int start_column = 0);
    // The next word; false at the end of the line or past the limit.
    bool next(SpellWord& word);
    // Where the walk is: the byte after what it has taken, and its column.
    int32_t offset() const { return offset_; }
    int column() const { return column_; }
    // Records into columns, indexed by byte, the column of every character
    // the walk takes (-1 at bytes inside a character).
    void record_columns(std::vector<int>* columns) { columns_ = columns; }
    // Ends the walk at offset (a character between words).
    void stop_at(int32_t offset) { stop_ = offset; }

private:
    struct Char {
        int32_t code;    // Unicode; -1 for an invalid byte
        int32_t length;
        int column;      // after it
    };
    Char read(int32_t offset, int column) const;
    void take(const Char& c);

    const Line* line_;
    Encoding encoding_;
    int tab_;
    int limit_;
    int32_t offset_ = 0;
    int column_ = 0;
    bool after_digit_ = false;   // the character before offset_ is a digit
    bool in_url_ = false;        // inside a URL until the next space
    std::vector<int>* columns_ = nullptr;
    int32_t stop_ = INT32_MAX;
};

// Whether the character at offset separates tokens (a space): where a walk
// may start afresh, no word or URL running through it.
bool spell_space_at(const Line* line, int32_t offset, Encoding encoding);

// The word at offset (inside it or just after its end), else the last one
// before offset on its line; false when there is none.
bool word_at_or_before(const Line* line, Encoding encoding, int32_t offset, SpellWord& word);

// Every word of a line (the word splitter's table tests, whole-buffer checks).
std::vector<SpellWord> split_words(const Line* line, Encoding encoding);
