#pragma once
#include <array>

// upper_case_table[c] != 0: c is a lower-case letter and that is its capital;
// lower_case_table[c] != 0: c is an upper-case letter and that is its small form.
struct CaseTables {
    std::array<unsigned char, 256> upper_case_table;
    std::array<unsigned char, 256> lower_case_table;
    // What a search without EXACT compares: a lower-case letter's capital,
    // any other character itself. Kept with upper_case_table.
    std::array<unsigned char, 256> fold_table;
};
// The start-up contents.
CaseTables start_case_tables();

// The two 256-entry tables that decide every letter and case question.
// Every character is looked up by its unsigned 8-bit value.

// Fills both tables with their start-up contents (ASCII and the PC's
// accented letters).
void case_tables_init();
bool is_lower(int c);
bool is_upper(int c);
bool is_letter(int c);
int to_upper(int c);
int to_lower(int c);
int swap_case(int c);
// Upper- or lower-cases the character in place when it has another form.
void upper_case_in_place(unsigned char& c);
void lower_case_in_place(unsigned char& c);
// Sets one entry (&slo, &sup); the result is the value stored.
int set_upper_of(int lower, int upper);
int set_lower_of(int upper, int lower);
// The table a search compares through: fold_table, or each character
// itself when exact.
const unsigned char* case_fold_table(bool exact);
