// Marking remembers what it found on a line: after any edit, and with point
// anywhere, the marks it gives must be those a fresh walk of the line gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "spell/spell.h"
#include "spell/word_splitter.h"
#include "support/hand_built.h"
#include "support/stub_dictionary.h"

namespace {

// What one marking pass gives: half-open column ranges counted from the first column shown, and
// the byte range of the held word. Equality covers all three fields, so a wrong held range fails a
// test even when the marks agree.
struct Result {
    std::vector<std::pair<int, int>> marks;
    int32_t held_start;
    int32_t held_end;
    bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Result& r)
{
    for (auto [a, b] : r.marks)
        out << "[" << a << "," << b << ")";
    return out << " held " << r.held_start << "-" << r.held_end;
}

// The width of 40 and the tab size of 8 must stay the same as in fresh_marks_of, or the two
// results cannot be compared.
Result marks_of(const Line* line, int32_t first_column, int32_t hold)
{
    std::vector<SpellMark> marks;
    Result r{};
    spell_row_marks(line, Encoding::Utf8, first_column, 40, 8, hold, marks, r.held_start, r.held_end);
    for (const SpellMark& m : marks)
        if (m.first < 40)   // what is shown
            r.marks.emplace_back(m.first, m.end);
    return r;
}

// The same from the word splitter and the lists alone: nothing remembered.
Result fresh_marks_of(const std::string& text, int32_t first_column, int32_t hold)
{
    Line* line = make_line(text);
    Result r{{}, -1, -1};
    // The limit lies SPELL_WORD_BYTES columns beyond the right edge, so a word that crosses the
    // edge is read on past it and not cut there.
    WordWalker walker(line, Encoding::Utf8, 8, first_column + 40 + SPELL_WORD_BYTES);
    SpellWord w;
    while (walker.next(w)) {
        if (w.skip != WordSkip::None)
            continue;
        // Both ends count as inside, and only the first match is held: in "abሰላም" with hold 2,
        // "ab" is held and the word starting at 2 is judged as usual. A held word gets no mark,
        // listed or not, and a hold of -1 matches nothing.
        if (r.held_start < 0 && hold >= w.start && hold <= w.end) {
            r.held_start = w.start;
            r.held_end = w.end;
        } else if (!stub_lists().right.count(w.text) && w.end_column > first_column &&
                   w.start_column < first_column + 40) {
            // A word that begins left of the view gets a negative start: columns 2 to 7 seen from
            // column 5 give [-3,2).
            r.marks.emplace_back(w.start_column - first_column, w.end_column - first_column);
        }
    }
    line_release(line);
    return r;
}

std::string shown(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
        out += c == '\t' ? std::string("\\t") : c == 0xFF ? std::string("\\xFF") : std::string(1, static_cast<char>(c));
    return out;
}

TEST(RowMemo, EditsAndPointMovesMarkAsAFreshWalk)
{
    StubDictionaryScope lists;
    stub_lists().right = {"ሰላም", "ab", "abc", "ሀገር"};
    // "ab", "abc" and "zz" or "x" differ by little, so small edits turn listed words into unlisted
    // ones and back. The space appears three times to make word breaks more frequent.
    const std::vector<std::string> pieces = {"ሰላም", "ab", "abc", "ሀገር", "x", "ሰ", "q", " ", " ", " ", "\t",
                                             "።", "1", "http://", "\xFF", "ም", "zz"};
    // The fixed seed repeats the same edits on each run, so a failure can be replayed.
    std::mt19937 rnd(28);
    for (int round = 0; round < 2000; ++round) {
        spell_release();
        std::string text;
        for (int i = 0, n = static_cast<int>(rnd() % 12); i < n; ++i)
            text += pieces[rnd() % pieces.size()];
        // One record serves all 20 steps, so marking meets the same line with changed bytes. Its
        // 4096 bytes are ample, as the text is cut to 200 before each copy.
        Line* line = line_alloc(4096);
        const int32_t first_column = rnd() % 4 == 0 ? static_cast<int32_t>(rnd() % 10) : 0;
        std::string history;
        for (int step = 0; step < 20; ++step) {
            // An edit: bytes in or out somewhere (the walk must cope with
            // cut characters too), or none (point moves).
            const std::size_t at = text.empty() ? 0 : rnd() % (text.size() + 1);
            switch (rnd() % 3) {
            case 0: text.insert(at, pieces[rnd() % pieces.size()]); break;
            // at is never beyond the end, which erase would answer with an exception; a count
            // reaching past the end is clipped.
            case 1: text.erase(at, rnd() % 4); break;
            default: break;
            }
            if (text.size() > 200)
                text.resize(200);
            std::memcpy(line->text, text.data(), text.size());
            line->length = static_cast<int32_t>(text.size());
            const int32_t hold = rnd() % 3 == 0 ? -1 : static_cast<int32_t>(rnd() % (text.size() + 1));
            Result remembered = marks_of(line, first_column, hold);
            history += "  \"" + shown(text) + "\" hold " + std::to_string(hold) + " gives " +
                       testing::PrintToString(remembered) + "\n";
            EXPECT_EQ(remembered, fresh_marks_of(text, first_column, hold))
                << "round " << round << " step " << step << ": \"" << shown(text) << "\" hold " << hold
                << " from column " << first_column << "\n" << history;
            // Stopping at the first failure keeps the printed history to the steps that led to it;
            // the line is still released below.
            if (HasFailure())
                break;
        }
        line_release(line);
        if (HasFailure())
            break;
    }
}

} // namespace
