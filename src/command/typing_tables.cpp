/*
 * Builds the documentation tables of the Ethiopic keys as one string, in Markdown, manual-page or
 * plain help-file form. The cells showing results are computed by running their key sequences
 * through ethiopic_key, each from a fresh state, so they follow the input machine. The rows come
 * from typing_rows, whose flags decide which tables a row appears in, while the punctuation,
 * numeral and example sequences are listed by hand. A Writer collects the output and hides the
 * differences between the forms; each table is written as title, header, rows and end_table, in
 * that order.
 */
#include "command/typing_tables.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "command/ethiopic_typing.h"
#include "platform/font_map.h"

namespace {

// What a UTF-8 buffer holds after the keys (one key per character).
std::u32string typed(std::string_view keys)
{
    // Text and state start empty on each call, so no sequence can combine with the one shown
    // before it.
    std::u32string text;
    TypingState state;
    for (char k : keys) {
        TypingStep step = ethiopic_key(state, static_cast<unsigned char>(k), true);
        // Removal comes before insertion because the new letter replaces the ones taken back. A
        // step that only removes is applied too, and the empty check keeps pop_back off an empty
        // string.
        for (int i = 0; i < step.remove && !text.empty(); ++i)
            text.pop_back();
        if (step.insert)
            text.push_back(step.insert);
    }
    return text;
}

// Appends table pieces to one growing string in the chosen form. Cell contents go through text()
// or keys() to be escaped; titles and header cells are appended as they are, so they must not hold
// characters special to the form.
class Writer {
public:
    explicit Writer(TableForm form) : form_(form) {}

    void text(std::u32string_view s)
    {
        for (char32_t c : s) {
            if (c < 0x80) {
                // A backslash starts an escape in the manual page, and a bare backtick may print
                // as a curly quote there. In Markdown a bar would end the cell and a backtick
                // would open a code span.
                if (form_ == TableForm::Manual && (c == '\\' || c == '`'))
                    out_ += c == '\\' ? "\\e" : "\\`";
                else if (form_ == TableForm::Markdown && (c == '|' || c == '`'))
                    out_ += c == '`' ? "&#96;" : "\\|";
                else
                    out_ += static_cast<char>(c);
            } else if (form_ == TableForm::Manual) {
                char escape[16];
                // Names the character by its code point, so U+1200 is written \[u1200] and the
                // page source stays ASCII.
                std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(c));
                out_ += escape;
            } else {
                append_utf8(out_, c);
            }
        }
    }
    void keys(std::string_view k)
    {
        // Spaces the keys out so that they read as separate presses: the sequence `10 is shown as
        // ` 1 0. Going through text() keeps the backtick escaped.
        std::u32string spaced;
        for (std::size_t i = 0; i < k.size(); ++i) {
            if (i > 0)
                spaced += U' ';
            spaced += static_cast<char32_t>(static_cast<unsigned char>(k[i]));
        }
        text(spaced);
    }
    // The README and the manual page are English, the help file Amharic.
    void title(const char* english, const char* amharic)
    {
        if (form_ == TableForm::Plain) {
            out_ += "\n";
            out_ += amharic;
            out_ += "፦\n";
        } else if (form_ == TableForm::Markdown) {
            out_ += "\n";
            out_ += english;
            out_ += ":\n\n";
        } else {
            out_ += ".PP\n";
            out_ += english;
            // .TS opens a table of eight left-aligned columns, which end_table() must close with
            // .TE. Rows may have fewer cells, as the labialised series does with six.
            out_ += ":\n.TS\nl l l l l l l l.\n";
        }
    }
    // The help file's own header line, for a table whose rows alone do not
    // say what each column is; the other forms have header().
    void plain_header(const char* line)
    {
        if (form_ == TableForm::Plain) {
            out_ += line;
            out_ += "\n";
        }
    }
    void header(std::initializer_list<const char*> cells)
    {
        if (form_ == TableForm::Plain) {
            return;  // the help file's rows speak for themselves
        } else if (form_ == TableForm::Markdown) {
            out_ += "|";
            for (const char* c : cells) {
                out_ += " ";
                out_ += c;
                out_ += " |";
            }
            // Markdown takes the lines as a table only with this rule under the header, one ---
            // for each header cell.
            out_ += "\n|";
            for (std::size_t i = 0; i < cells.size(); ++i)
                out_ += "---|";
            out_ += "\n";
        } else {
            bool first = true;
            for (const char* c : cells) {
                if (!first)
                    out_ += "\t";
                out_ += c;
                first = false;
            }
            out_ += "\n";
        }
    }
    void begin_row() { out_ += form_ == TableForm::Markdown ? "| " : form_ == TableForm::Plain ? "  " : ""; }
    void next_cell() { out_ += form_ == TableForm::Markdown ? " | " : form_ == TableForm::Plain ? "   " : "\t"; }
    void end_row() { out_ += form_ == TableForm::Markdown ? " |\n" : "\n"; }
    void end_table()
    {
        if (form_ == TableForm::Manual)
            out_ += ".TE\n";
    }
    const std::string& result() const { return out_; }

private:
    TableForm form_;
    std::string out_;
};

// One row: the row's keys alone, then with each vowel key, as the
// code-page table orders them.
void row_of(Writer& w, std::string_view lead)
{
    // The same order as the vowel columns of the header and of vowel_column(), so each result
    // lands under its own key. With the keys and the lone result this makes eight cells.
    static constexpr std::string_view kVowels = "uiayeo";
    w.begin_row();
    w.keys(lead);
    w.next_cell();
    w.text(typed(lead));
    for (char v : kVowels) {
        w.next_cell();
        w.text(typed(std::string(lead) + v));
    }
    w.end_row();
}

// Key sequences and what they give, four to a row.
constexpr int PAIRS_PER_ROW = 4;

void pairs_header(Writer& w)
{
    w.header({"keys", "gives", "keys", "gives", "keys", "gives", "keys", "gives"});
}

void pair_list(Writer& w, const std::vector<std::string>& sequences);

void pairs(Writer& w, std::initializer_list<std::string_view> sequences)
{
    std::vector<std::string> list(sequences.begin(), sequences.end());
    pair_list(w, list);
}

// Writes each sequence as two cells, keys and result, and closes the row after four pairs, which
// matches the eight cells of pairs_header().
void pair_list(Writer& w, const std::vector<std::string>& sequences)
{
    int in_row = 0;
    for (const std::string& keys : sequences) {
        if (in_row == 0)
            w.begin_row();
        else
            w.next_cell();
        w.keys(keys);
        w.next_cell();
        w.text(typed(keys));
        if (++in_row == PAIRS_PER_ROW) {
            w.end_row();
            in_row = 0;
        }
    }
    if (in_row != 0) {
        // Pads the last row to full width, two cells for each missing pair: seven sequences give
        // one full row and one of three pairs plus two empty cells. An empty list writes no row.
        for (; in_row < PAIRS_PER_ROW; ++in_row) {
            w.next_cell();
            w.next_cell();
        }
        w.end_row();
    }
}

} // namespace

std::string added_typing_tables(TableForm form)
{
    Writer w(form);
    int count = 0;
    // typing_rows sets count as well as returning the rows, so it has to run before the loops
    // below.
    const TypingRow* rows = typing_rows(count);

    w.title("Rows on capital keys (UTF-8 buffers)", "የራሳቸው ረድፍ ያላቸው ትልልቅ ፊደላት ቁልፎች (UTF-8 ቋት)");
    w.header({"keys", "alone", "u / 2", "i / 3", "a / 4", "y / 5", "e / 8", "o / 9"});
    // Backtick rows are left out here because the next table lists them with the backtick in front
    // of the key.
    for (int i = 0; i < count; ++i)
        if (rows[i].utf8_only && !rows[i].backtick)
            row_of(w, std::string(1, rows[i].key));
    w.end_table();

    w.title("The backtick: the same-sound letters, the glottal row and the numerals",
            "` ቁልፍ ተመሳሳይ ድምፅ ያላቸውን ፊደላት፣ የዐን ረድፍ እና ቁጥሮችን ይሰጣል");
    w.header({"keys", "alone", "u / 2", "i / 3", "a / 4", "y / 5", "e / 8", "o / 9"});
    for (int i = 0; i < count; ++i)
        if (rows[i].backtick)
            row_of(w, std::string("`") + rows[i].key);
    w.end_table();
    w.title("The backtick alone before a key", "` ብቻውን ከሌላ ቁልፍ በፊት");
    pairs_header(w);
    pairs(w, {"`e", "`u", "`i", "`a", "`y", "``", "`O", "`1", "`2", "`3", "`4", "`5", "`6",
              "`7", "`8", "`9", "`10", "`20", "`30", "`40", "`50", "`60", "`70", "`80", "`90",
              "`100", "`10000", "`x"});
    w.end_table();

    w.title("W after a letter: the -wa form (an a typed after it is taken into it)",
            "ከፊደል በኋላ W የዋ ቅርጹን ይሰጣል (ከዚያ የሚተየብ a ከሱ ጋር ይገጥማል)");
    pairs_header(w);
    std::vector<std::string> wa;
    // The W goes after the whole lead, so a backtick row on s would give the sequence `sW and a
    // plain row on s gives sW.
    for (int i = 0; i < count; ++i)
        if (rows[i].wa)
            wa.push_back((rows[i].backtick ? std::string("`") + rows[i].key
                                           : std::string(1, rows[i].key)) + "W");
    pair_list(w, wa);
    w.end_table();
    w.title("W after q, k, g, h, Q, K: a whole labialised series",
            "ከq፣ k፣ g፣ h፣ Q፣ K በኋላ W ሙሉ የዋ ረድፍ ይሰጣል");
    w.header({"keys", "W", "W e", "W i", "W y", "W u"});
    // header() writes nothing in the plain form, and unlike the vowel rows these do not show which
    // vowel a column stands for.
    w.plain_header("  ቁልፍ W   We  Wi  Wy  Wu");
    for (int i = 0; i < count; ++i)
        if (rows[i].labial) {
            const std::string k(1, rows[i].key);
            w.begin_row();
            w.keys(k);
            // Same order as the header cells above; each form is typed from the start, W included,
            // rather than continued from the cell before.
            for (const char* v : {"W", "We", "Wi", "Wy", "Wu"}) {
                w.next_cell();
                w.text(typed(k + v));
            }
            w.end_row();
        }
    w.end_table();

    w.title("The colon: punctuation", ": ቁልፍ ሥርዓተ ነጥብ ይሰጣል");
    pairs_header(w);
    pairs(w, {"::", ":,", ":;", ":-", ":?", ":.", ":x"});
    w.end_table();

    w.title("Examples (an upper-case vowel keeps two letters apart)",
            "ምሳሌዎች (ትልቅ አናባቢ ሁለት ፊደላትን ይለያል)");
    pairs_header(w);
    pairs(w, {"aitIoPIa", "`alem", "qWanqWa", "gWadeua", "Habexa", "Hebexa", "`sra", "`oeHai",
              "selam::", "`1`20", "`100", "hWala", "mWac", "tIo", "mArab"});
    w.end_table();
    return w.result();
}
