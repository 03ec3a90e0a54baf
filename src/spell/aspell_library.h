#pragma once
#include <string>

// GNU Aspell's C library, loaded at run time on first use, so that the
// editor runs on a machine without it. Every call the spelling service
// makes goes through this table.
struct AspellConfig;
struct AspellCanHaveError;
struct AspellSpeller;
struct AspellWordList;
struct AspellStringEnumeration;

struct AspellLibrary {
    AspellConfig* (*new_config)();
    void (*delete_config)(AspellConfig*);
    int (*config_replace)(AspellConfig*, const char* key, const char* value);
    const char* (*config_retrieve)(AspellConfig*, const char* key);
    AspellCanHaveError* (*new_speller)(AspellConfig*);
    unsigned int (*error_number)(const AspellCanHaveError*);
    const char* (*error_message)(const AspellCanHaveError*);
    void (*delete_can_have_error)(AspellCanHaveError*);
    AspellSpeller* (*to_speller)(AspellCanHaveError*);
    void (*delete_speller)(AspellSpeller*);
    AspellConfig* (*speller_config)(AspellSpeller*);
    int (*check)(AspellSpeller*, const char* word, int size);
    const AspellWordList* (*suggest)(AspellSpeller*, const char* word, int size);
    int (*add_to_session)(AspellSpeller*, const char* word, int size);
    AspellStringEnumeration* (*elements)(const AspellWordList*);
    const char* (*next)(AspellStringEnumeration*);
    void (*delete_elements)(AspellStringEnumeration*);
};

// The library's table, loaded on the first call; none when the library or
// one of its functions cannot be had (why, in error).
const AspellLibrary* aspell_library(std::string& error);
