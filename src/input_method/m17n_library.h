#pragma once

// libm17n, loaded when first wanted: the editor runs without it. Only its
// core and input-method libraries are used (libm17n.so.0 brings the core).
#if OVREL_HAVE_M17N
#include <m17n.h>

// The calls the input methods need, found in the loaded library.
struct M17nLibrary {
    void (*init)();
    MSymbol (*symbol)(const char* name);
    char* (*symbol_name)(MSymbol symbol);
    MText* (*text_new)();
    int (*text_length)(MText* text);
    int (*text_char)(MText* text, int position);
    int (*unref)(void* object);
    MPlist* (*plist_next)(MPlist* plist);
    MSymbol (*plist_key)(MPlist* plist);
    void* (*plist_value)(MPlist* plist);
    MPlist* (*database_list)(MSymbol tag0, MSymbol tag1, MSymbol tag2, MSymbol tag3);
    MSymbol* (*database_tag)(MDatabase* database);
    MInputMethod* (*open_im)(MSymbol language, MSymbol name, MPlist* arg);
    void (*close_im)(MInputMethod* im);
    MInputContext* (*create_ic)(MInputMethod* im, void* arg);
    void (*destroy_ic)(MInputContext* ic);
    int (*filter)(MInputContext* ic, MSymbol key, void* arg);
    int (*lookup)(MInputContext* ic, MSymbol key, void* arg, MText* text);
    void (*reset_ic)(MInputContext* ic);
    MSymbol* nil;          // Mnil
    MSymbol* text_key;     // Mtext: a candidate group of characters
    MSymbol* plist_group;  // Mplist: a candidate group of texts
};

// The library, loaded and initialised on the first call; none when it
// cannot be loaded (or lacks a call), and then every later call says so too.
const M17nLibrary* m17n_library();
#endif
