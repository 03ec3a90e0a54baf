/*
 * Loads the Aspell shared library at run time and fills a table of function pointers from it, once
 * per process. A caller gets either the whole table or null with a reason, never a partly filled
 * one. Built without Aspell's header, it reports that and loads nothing.
 */
#include "spell/aspell_library.h"

#ifdef OVREL_HAVE_ASPELL
#include <aspell.h>
#include <dlfcn.h>

#include <type_traits>
#endif

namespace {

// The soname of Aspell 0.60, whose C API the table follows.
constexpr const char* kLibraryName = "libaspell.so.15";

#ifdef OVREL_HAVE_ASPELL
struct Loaded {
    AspellLibrary table{};
    std::string error;
    bool ok = false;
};

// Each slot is typed by the header's own declaration, so a changed API
// fails the build, not the run.
template <typename Declared, typename F>
bool find(void* handle, const char* name, F& slot, std::string& error)
{
    static_assert(std::is_same_v<Declared, F>, "the table differs from aspell.h");
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        error = std::string(kLibraryName) + ": " + name;
        return false;
    }
    slot = reinterpret_cast<F>(symbol);
    return true;
}

Loaded load()
{
    Loaded l;
    // RTLD_NOW makes an unresolvable symbol fail here, where it can be reported, and not at some
    // later call; RTLD_LOCAL keeps the library's names from serving others loaded after it.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        l.error = why ? why : kLibraryName;
        return l;
    }
    AspellLibrary& t = l.table;
// FIND(check, aspell_speller_check) looks up "aspell_speller_check" and stores it in t.check.
// decltype evaluates nothing, so naming the function does not make the program link against
// Aspell.
#define FIND(slot, name) find<decltype(&::name)>(handle, #name, t.slot, l.error)
    // The chain stops at the first missing function, so error names that one and the slots after
    // it stay null.
    bool ok = FIND(new_config, new_aspell_config) &&
              FIND(delete_config, delete_aspell_config) &&
              FIND(config_replace, aspell_config_replace) &&
              FIND(config_retrieve, aspell_config_retrieve) &&
              FIND(new_speller, new_aspell_speller) &&
              FIND(error_number, aspell_error_number) &&
              FIND(error_message, aspell_error_message) &&
              FIND(delete_can_have_error, delete_aspell_can_have_error) &&
              FIND(to_speller, to_aspell_speller) &&
              FIND(delete_speller, delete_aspell_speller) &&
              FIND(speller_config, aspell_speller_config) &&
              FIND(check, aspell_speller_check) &&
              FIND(suggest, aspell_speller_suggest) &&
              FIND(add_to_session, aspell_speller_add_to_session) &&
              FIND(elements, aspell_word_list_elements) &&
              FIND(next, aspell_string_enumeration_next) &&
              FIND(delete_elements, delete_aspell_string_enumeration);
#undef FIND
    // The library stays loaded for the editor's life: its spellers may be
    // in use until the end.
    l.ok = ok;
    return l;
}
#endif

} // namespace

const AspellLibrary* aspell_library(std::string& error)
{
#ifdef OVREL_HAVE_ASPELL
    // Initialised once, even with several threads calling. A failure is remembered too: later
    // calls repeat its error without trying the library again.
    static const Loaded loaded = load();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.table;
#else
    error = std::string(kLibraryName) + ": not built in";
    return nullptr;
#endif
}
