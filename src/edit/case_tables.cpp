/*
 * Answers letter and case questions from tables held in the shared editing state, so a change
 * through the setters affects later lookups at once. A nonzero entry both marks a character as a
 * letter of that case and gives its other form. case_tables_init has to run before the lookups
 * mean anything. Searches compare through a third table, derived from the capitals and updated
 * along with them.
 */
#include "edit/case_tables.h"

#include "edit/edit_state.h"

namespace {

CaseTables& tables() { return g_edit.case_tables; }
EditState& state() { return g_edit; }

// Brings a negative value from a signed char into range: -126 becomes 130.
unsigned char index(int c) { return static_cast<unsigned char>(c); }

// Accented letters of the PC code page: lower-case code and its capital.
struct CasePair {
    int lower;
    int upper;
};
constexpr CasePair kPairs[] = {
    {129, 154}, {130, 144}, {132, 142}, {134, 143}, {135, 128}, {145, 146},
    {148, 153}, {164, 165},
};
// Lower-case letters without a separate capital map to themselves.
constexpr int kSelfUpper[] = {131, 133, 136, 137, 138, 139, 140, 141, 147, 149, 150,
                              151, 152, 160, 161, 162, 163, 166, 167};

} // namespace

CaseTables start_case_tables()
{
    CaseTables s;
    s.upper_case_table.fill(0);
    s.lower_case_table.fill(0);
    for (int c = 'a'; c <= 'z'; ++c) {
        s.upper_case_table[c] = static_cast<unsigned char>(c - 'a' + 'A');
        s.lower_case_table[c - 'a' + 'A'] = static_cast<unsigned char>(c);
    }
    for (const CasePair& p : kPairs) {
        s.upper_case_table[p.lower] = static_cast<unsigned char>(p.upper);
        s.lower_case_table[p.upper] = static_cast<unsigned char>(p.lower);
    }
    for (int c : kSelfUpper)
        s.upper_case_table[c] = static_cast<unsigned char>(c);
    // Built last, because it copies the finished capitals: 'a' folds to 'A', while 'A' and '7'
    // fold to themselves.
    for (int c = 0; c < 256; ++c)
        s.fold_table[c] = s.upper_case_table[c] ? s.upper_case_table[c] : static_cast<unsigned char>(c);
    return s;
}

void case_tables_init() { state().case_tables = start_case_tables(); }

bool is_lower(int c) { return tables().upper_case_table[index(c)] != 0; }
bool is_upper(int c) { return tables().lower_case_table[index(c)] != 0; }
bool is_letter(int c) { return is_upper(c) || is_lower(c); }

// A character that is not a lower-case letter comes back unchanged, without being narrowed to 8
// bits.
int to_upper(int c)
{
    return is_lower(c) ? tables().upper_case_table[index(c)] : c;
}

int to_lower(int c)
{
    return is_upper(c) ? tables().lower_case_table[index(c)] : c;
}

int swap_case(int c)
{
    if (is_lower(c))
        return to_upper(c);
    if (is_upper(c))
        return to_lower(c);
    return c;
}

void upper_case_in_place(unsigned char& c) { c = static_cast<unsigned char>(to_upper(c)); }
void lower_case_in_place(unsigned char& c) { c = static_cast<unsigned char>(to_lower(c)); }

int set_upper_of(int lower, int upper)
{
    tables().upper_case_table[index(lower)] = index(upper);
    // An upper of 0 makes the character no longer lower-case, and it then folds to itself. The
    // opposite entry in lower_case_table is not touched; set_lower_of sets that one separately.
    tables().fold_table[index(lower)] = index(upper) ? index(upper) : index(lower);
    return index(upper);
}

const unsigned char* case_fold_table(bool exact)
{
    static constexpr auto kIdentity = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = static_cast<unsigned char>(c);
        return t;
    }();
    // The result points into the live table, not a copy, so later changes by set_upper_of show
    // through it.
    return exact ? kIdentity.data() : tables().fold_table.data();
}

int set_lower_of(int upper, int lower)
{
    // fold_table needs no change here, since it depends on the capitals alone.
    tables().lower_case_table[index(upper)] = index(lower);
    return index(lower);
}
