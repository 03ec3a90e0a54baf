/*
 * Loads libm17n while the editor runs and hands out a table of its calls and symbols. The first
 * request opens the library, binds each entry of the table and then initialises the library; later
 * requests get the same answer. Without OVREL_HAVE_M17N this compiles to nothing.
 */
#include "input_method/m17n_library.h"

#if OVREL_HAVE_M17N
#include <dlfcn.h>

#include <type_traits>

namespace {

// Finds every call; false when one is missing (a library of another kind).
bool bind(void* handle, M17nLibrary& m)
{
    bool all = true;
    auto find = [&](auto& slot, const char* name) {
        void* address = dlsym(handle, name);
        all = all && address != nullptr;
        // The cast takes its type from the slot, so the same lambda fills function pointers and
        // the pointers to the library's variables.
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(address);
    };
    find(m.init, "m17n_init");
    find(m.symbol, "msymbol");
    find(m.symbol_name, "msymbol_name");
    find(m.text_new, "mtext");
    find(m.text_length, "mtext_len");
    find(m.text_char, "mtext_ref_char");
    find(m.unref, "m17n_object_unref");
    find(m.plist_next, "mplist_next");
    find(m.plist_key, "mplist_key");
    find(m.plist_value, "mplist_value");
    find(m.database_list, "mdatabase_list");
    find(m.database_tag, "mdatabase_tag");
    find(m.open_im, "minput_open_im");
    find(m.close_im, "minput_close_im");
    find(m.create_ic, "minput_create_ic");
    find(m.destroy_ic, "minput_destroy_ic");
    find(m.filter, "minput_filter");
    find(m.lookup, "minput_lookup");
    find(m.reset_ic, "minput_reset_ic");
    find(m.nil, "Mnil");
    find(m.text_key, "Mtext");
    find(m.plist_group, "Mplist");
    return all;
}

const M17nLibrary* load()
{
    static M17nLibrary library{};
    void* handle = dlopen("libm17n.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    if (!bind(handle, library)) {
        dlclose(handle);
        return nullptr;
    }
    library.init();
    // Kept loaded: its symbols and objects live as long as the editor.
    return &library;
}

} // namespace

const M17nLibrary* m17n_library()
{
    // The initialiser of the static runs once, so a failed load is kept as null and not tried
    // again.
    static const M17nLibrary* library = load();
    return library;
}
#endif
