#pragma once

// The macro language's random generator (&rnd, the safe save's temporary
// names): advances $seed and returns it; 16-bit results.
int next_random();
// Calls the function whose name follows the "&"; its arguments come from the
// executing command line. "ERROR" for an unknown name or a missing argument.
const char* call_function(const char* name);

// One row of the function table.
struct FunctionEntry {
    const char* name;   // three lower-case letters
    int arguments;      // 0 to 3
};
constexpr int FUNCTION_COUNT = 44;
extern const FunctionEntry function_table[FUNCTION_COUNT];
// The row of a three-letter name, or -1.
int find_function(const char* name);
