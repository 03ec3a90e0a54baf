/*
 * Turns typed keys into small edits of the text before point, one key at a time. ethiopic_key
 * hands the key to next_step, which tries to combine it with what TypingState remembers of the
 * keys before; when nothing combines, fresh_step starts a new sequence. A letter goes in at once
 * and later keys replace it, so the same state must be carried from key to key. Letters are
 * computed as offsets from the first code point of a row in kRows.
 */
#include "command/ethiopic_typing.h"

#include <iterator>

#include "platform/font_map.h"

namespace {

// Orders as Unicode lays out a row: first .. seventh, then the -wa form.
constexpr int SIXTH = 5;
constexpr int WA = 7;

// Labialised series: first, third, -wa, fifth, sixth at these offsets.
constexpr int LABIAL_WA = 3;

// No row sets both wa and labial: where a labialised series exists, the -wa form is taken from it.
// find_row returns the first match, so a key and backtick pair must not occur twice among rows
// open to the same target.
constexpr TypingRow kRows[] = {
    {'a', false, 0x12A0, true, 0, false},  {'b', false, 0x1260, true, 0, false},
    {'c', false, 0x1278, true, 0, false},  {'d', false, 0x12F0, true, 0, false},
    {'e', false, 0x1328, true, 0, false},  {'f', false, 0x1348, true, 0, false},
    {'g', false, 0x1308, false, 0x1310, false}, {'h', false, 0x1200, false, 0x1288, false},
    {'i', false, 0x12E8, false, 0, false}, {'j', false, 0x1300, true, 0, false},
    {'k', false, 0x12A8, false, 0x12B0, false}, {'l', false, 0x1208, true, 0, false},
    {'m', false, 0x1218, true, 0, false},  {'n', false, 0x1290, true, 0, false},
    {'o', false, 0x1338, true, 0, false},  {'p', false, 0x1350, true, 0, false},
    {'q', false, 0x1240, false, 0x1248, false}, {'r', false, 0x1228, true, 0, false},
    {'s', false, 0x1230, true, 0, false},  {'t', false, 0x1270, true, 0, false},
    {'u', false, 0x1298, true, 0, false},  {'v', false, 0x1320, true, 0, false},
    {'w', false, 0x12C8, false, 0, false}, {'x', false, 0x1238, true, 0, false},
    {'z', false, 0x12D8, true, 0, false},
    {'H', false, 0x1210, true, 0, true},   {'K', false, 0x12B8, false, 0x12C0, true},
    {'P', false, 0x1330, true, 0, true},   {'Z', false, 0x12E0, true, 0, true},
    {'V', false, 0x1268, true, 0, true},   {'Q', false, 0x1250, false, 0x1258, true},
    {'G', false, 0x1318, false, 0, true},
    {'s', true, 0x1220, true, 0, true},    {'h', true, 0x1280, false, 0, true},
    {'o', true, 0x1340, false, 0, true},
};

constexpr char32_t NO_ROW_LETTER = 0x12E5;   // the y key alone
constexpr char32_t GLOTTAL_ROW = 0x12D0;     // ` and a vowel
constexpr char32_t GLOTTAL_SIXTH = 0x12D5;   // ` `
constexpr char32_t GLOTTAL_SEVENTH = 0x12D6; // ` O
constexpr char32_t NUMERAL_ONE = 0x1369;
constexpr char32_t NUMERAL_TEN = 0x1372;
constexpr char32_t NUMERAL_HUNDRED = 0x137B;
constexpr char32_t NUMERAL_MYRIAD = 0x137C;

struct Punctuation {
    char key;
    char32_t mark;
};
constexpr Punctuation kPunctuation[] = {
    {':', 0x1362}, {',', 0x1363}, {';', 0x1364}, {'-', 0x1366}, {'?', 0x1367}, {'.', 0x1361},
};

const TypingRow* find_row(int key, bool backtick, bool utf8)
{
    // A code-page target skips the utf8_only rows, so there H finds no row and fresh_key falls
    // back to the font map.
    for (const TypingRow& r : kRows)
        if (r.key == key && r.backtick == backtick && (utf8 || !r.utf8_only))
            return &r;
    return nullptr;
}

bool is_upper_vowel(int key)
{
    // Capitals have no vowel_order, so they never change the letter before: l then a gives one
    // letter, l then A gives two.
    return key == 'A' || key == 'E' || key == 'I' || key == 'O' || key == 'U' || key == 'Y';
}

// A sixth-order letter goes in; the state remembers its row.
TypingStep letter(TypingState& state, const TypingRow& row, int remove)
{
    // remove is 0 for a plain key and 1 when the letter replaces the backtick before it. The row
    // is kept so that the next vowel can be worked out from its first order.
    state = {TypingKind::Letter, row.first, row.labial, row.wa, 0};
    return {remove, row.first + SIXTH, false};
}

// A key with nothing before it to combine with.
TypingStep fresh_key(TypingState& state, int key, bool utf8)
{
    // Cleared first, so a key that sets no kind below leaves nothing for the next key to combine
    // with.
    state = {};
    if (key == '`') {
        state.kind = TypingKind::Backtick;
        return {0, '`', false};
    }
    if (key == ':') {
        state.kind = TypingKind::Colon;
        return {0, ':', false};
    }
    // A capital vowel is its small letter that never combines backwards.
    const int k = is_upper_vowel(key) ? key + 0x20 : key;
    if (k == 'y') {
        state.kind = TypingKind::NoRow;
        return {0, NO_ROW_LETTER, false};
    }
    if (const TypingRow* row = find_row(k, false, utf8))
        return letter(state, *row, 0);
    // Every other key is what the code-page table makes of it.
    return {0, ethiopic_font_map().code_points[static_cast<unsigned char>(k)], false};
}

// A key with nothing before it to combine with starts a sequence.
TypingStep fresh_step(TypingState& state, int key, bool utf8)
{
    TypingStep step = fresh_key(state, key, utf8);
    // ethiopic_key relies on this flag to see that a refused sequence has ended.
    step.fresh = true;
    return step;
}

// The key's step, the state before it taken as it stands.
TypingStep next_step(TypingState& state, int key, bool utf8);

} // namespace

TypingStep ethiopic_key(TypingState& state, int key, bool utf8)
{
    // Read before next_step, which overwrites the state and with it this flag.
    const bool refused = state.refused;
    TypingStep step = next_step(state, key, utf8);
    if (refused && !step.fresh) {
        // Still the refused sequence: none of it is in the text.
        state.refused = true;
        return {};
    }
    return step;
}

void typing_refused(TypingState& state) { state.refused = true; }

int vowel_order(int key)
{
    // The digits act as vowels only after a letter, a labialised -wa form or the y key's letter;
    // after a backtick they are numerals.
    switch (key) {
    case 'e': case '8': return 0;
    case 'u': case '2': return 1;
    case 'i': case '3': return 2;
    case 'a': case '4': return 3;
    case 'y': case '5': return 4;
    case 'o': case '9': return 6;
    default: return -1;
    }
}

const TypingRow* typing_rows(int& count)
{
    count = static_cast<int>(std::size(kRows));
    return kRows;
}

namespace {

TypingStep next_step(TypingState& state, int key, bool utf8)
{
    // A copy, because the branches overwrite state while they still need the old row, series or
    // digit.
    const TypingState was = state;
    const int order = vowel_order(key);
    switch (was.kind) {
    case TypingKind::Letter:
        if (order >= 0) {
            // l puts in 0x1208 + 5 = 0x120D, and a then replaces it with 0x1208 + 3 = 0x120B. The
            // state is cleared, so a second vowel starts a letter of its own.
            state = {};
            return {1, was.row + static_cast<char32_t>(order), false};
        }
        // k W gives 0x12B0 + 3 = 0x12B3 from the labialised series, l W gives 0x1208 + 7 = 0x120F
        // from the row itself.
        if (key == 'W' && (was.wa || was.labial)) {
            state = {TypingKind::WaForm, 0, was.labial, false, 0};
            return {1, was.labial ? was.labial + LABIAL_WA : was.row + WA, false};
        }
        break;
    case TypingKind::NoRow:
        if (order >= 0) {
            // The y key has no row: both keys stay as typed.
            TypingStep step = fresh_step(state, key, utf8);
            step.bell = true;
            return step;
        }
        break;
    case TypingKind::WaForm:
        // The -wa form already contains the a, so the key is swallowed: l W a leaves the same text
        // as l W.
        if (order == 3) {
            state = {};
            return {0, 0, false};
        }
        // Order 6 is kept out because the offset table has only five entries, so o starts a new
        // letter. k W u gives 0x12B0 + 5 = 0x12B5. The entry for a is not reached, since order 3
        // returned above.
        if (was.labial && order >= 0 && order != 6) {
            static constexpr int kLabialOffset[] = {0, 5, 2, 3, 4};
            state = {};
            return {1, was.labial + static_cast<char32_t>(kLabialOffset[order]), false};
        }
        break;
    case TypingKind::Backtick:
        // The lookup passes true for utf8 whatever the target is, so a code-page target is offered
        // these letters too and its caller has to refuse them.
        if (const TypingRow* row = find_row(key, true, true))
            return letter(state, *row, 1);
        // The test against 'a' keeps the digits out, which vowel_order also accepts: ` 2 must
        // reach the numerals below.
        if (order >= 0 && order <= 4 && key >= 'a') {
            state = {};
            return {1, GLOTTAL_ROW + static_cast<char32_t>(order), false};
        }
        // ` o is taken by a row of its own, so the glottal seventh order is on the capital O.
        if (key == '`' || key == 'O') {
            state = {};
            return {1, key == '`' ? GLOTTAL_SIXTH : GLOTTAL_SEVENTH, false};
        }
        if (key >= '1' && key <= '9') {
            state = {TypingKind::Numeral, 0, 0, false, key - '0'};
            return {1, NUMERAL_ONE + static_cast<char32_t>(key - '1'), false};
        }
        break;
    case TypingKind::Colon:
        for (const Punctuation& p : kPunctuation)
            if (p.key == key) {
                state = {};
                return {1, p.mark, false};
            }
        break;
    case TypingKind::Numeral:
        // ` 3 0 gives 0x1372 + 2 = 0x1374 and ends there; only ten, from digit 1, can grow
        // further.
        if (key == '0') {
            state = {};
            if (was.digit == 1)
                state.kind = TypingKind::Ten;
            return {1, NUMERAL_TEN + static_cast<char32_t>(was.digit - 1), false};
        }
        break;
    case TypingKind::Ten:
        if (key == '0') {
            state = {};
            state.kind = TypingKind::Hundred;
            return {1, NUMERAL_HUNDRED, false};
        }
        break;
    case TypingKind::Hundred:
        // This zero goes in as a plain character, because one zero after a hundred makes no
        // numeral yet.
        if (key == '0') {
            state = {};
            state.kind = TypingKind::HundredZero;
            return {0, '0', false};
        }
        break;
    case TypingKind::HundredZero:
        // Two characters go, the hundred and the plain 0 after it, so ` 1 0 0 0 0 ends as the
        // single numeral 0x137C.
        if (key == '0') {
            state = {};
            return {2, NUMERAL_MYRIAD, false};
        }
        break;
    case TypingKind::None:
        break;
    }
    // The key did not combine: what was typed before it stays in the text, a lone backtick
    // included.
    return fresh_step(state, key, utf8);
}

} // namespace
