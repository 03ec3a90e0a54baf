#pragma once
#include <cstdint>

// Ethiopic input as a machine over typed keys: each key says what happens
// to the text just before point. It knows nothing of buffers; the caller
// removes, converts and inserts. A UTF-8 buffer gets every letter; a
// code-page buffer keeps its own table (its capital keys stay its bytes)
// and the caller refuses what the code page lacks.

enum class TypingKind : uint8_t {
    None,        // nothing before point combines with the next key
    Letter,      // a sixth-order letter of a row: vowels and W combine
    NoRow,       // the y key's letter: a vowel after it rings the bell
    WaForm,      // a -wa form: a is taken into it, a labialised series goes on
    Backtick,    // ` just typed
    Colon,       // : just typed
    Numeral,     // one of 1..9 as a numeral: 0 makes its ten
    Ten,         // the numeral ten: 0 makes a hundred
    Hundred,     // the numeral hundred: 0 0 makes ten thousand
    HundredZero, // hundred and one 0
};

struct TypingState {
    TypingKind kind = TypingKind::None;
    char32_t row = 0;       // Letter: the row's first order
    char32_t labial = 0;    // Letter, WaForm: first of the labialised series, or 0
    bool wa = false;        // Letter: the row has a -wa form after its seventh
    int digit = 0;          // Numeral
    // What the keys so far make was refused (a code-page buffer lacks it):
    // it is not in the text, and the keys that would go on combining with
    // it go nowhere either.
    bool refused = false;
};

struct TypingStep {
    int remove = 0;         // characters before point that the key replaces
    char32_t insert = 0;    // what goes in (ASCII or a letter); 0 for nothing
    bool bell = false;      // a vowel after the y key's letter
    bool fresh = false;     // the key starts a sequence of its own
};

// The key (a printable ASCII key) typed with Ethiopic input on; the state
// moves on. utf8: the target holds all of Unicode (the added rows apply).
// After a refusal the keys of the same sequence remove and insert nothing.
TypingStep ethiopic_key(TypingState& state, int key, bool utf8);
// The step just taken gave what the target cannot hold: the caller removes
// the step's remove characters (its prefix, or the letter it would change)
// and inserts nothing; the keys that would combine with it follow it.
void typing_refused(TypingState& state);

// The row's first order and its wa/labial facts for a sixth-order key, for
// the documentation tables; false for a key that starts no row.
struct TypingRow {
    char key;               // the key of the row
    bool backtick;          // typed after `
    char32_t first;         // first order
    bool wa;
    char32_t labial;
    bool utf8_only;         // a row only UTF-8 buffers have
};
// The rows: the lower-case keys, then the capital rows, then ` s, ` h, ` o.
const TypingRow* typing_rows(int& count);
// The order of a vowel key (0 first .. 6 seventh, 5 never), or -1.
int vowel_order(int key);
