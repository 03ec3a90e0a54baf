#include "macro/functions.h"

// Sorted by name in byte order; call_function bisects it.
const FunctionEntry function_table[FUNCTION_COUNT] = {
    {"abs", 1}, {"add", 2}, {"and", 2}, {"asc", 1}, {"ban", 2}, {"bin", 1}, {"bno", 1},
    {"bor", 2}, {"bxo", 2}, {"cat", 2}, {"chr", 1}, {"div", 2}, {"env", 1}, {"equ", 2},
    {"exi", 1}, {"fin", 1}, {"gre", 2}, {"gtc", 0}, {"gtk", 0}, {"ind", 1}, {"lef", 2},
    {"len", 1}, {"les", 2}, {"low", 1}, {"mid", 3}, {"mod", 2}, {"neg", 1}, {"not", 1},
    {"or", 2},  {"rig", 2}, {"rnd", 1}, {"seq", 2}, {"sgr", 2}, {"sin", 2}, {"sle", 2},
    {"slo", 2}, {"spl", 1}, {"sub", 2}, {"sup", 2}, {"tim", 2}, {"tri", 1}, {"tru", 1}, {"upp", 1},
    {"xla", 3},
};
