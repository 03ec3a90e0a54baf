/*
 * Picks the file encoding from the command line, the environment and the locale. The automatic
 * setting, with the locale's fallback, is stored first and a recognised explicit name then
 * replaces it, so a rejected name leaves the automatic setting in force while the caller gets the
 * message.
 */
#include "command/encoding_choice.h"

#include <cstdlib>
#include <cstring>

#include "command/command_state.h"
#include "text/settings.h"
#include "text/buffer.h"

namespace {

bool same_ignoring_case(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
        char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (x != y)
            return false;
    }
    // The loop ends where either string does; they match only if both end here, so "utf" differs
    // from "utf8".
    return *a == *b;
}

// The locale's word on the character set: the first of the three that is set.
bool locale_wants_utf8()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return locale_is_utf8(value);
    }
    return false;
}

} // namespace

bool locale_is_utf8(const char* name)
{
    const char* dot = std::strchr(name, '.');
    if (!dot)
        return false;
    std::string charset(dot + 1);
    // Drops a modifier: "UTF-8@euro" becomes "UTF-8". Without an @, find gives npos and substr
    // keeps everything.
    charset = charset.substr(0, charset.find('@'));
    return same_ignoring_case(charset.c_str(), "utf-8") || same_ignoring_case(charset.c_str(), "utf8");
}

bool choose_encoding(int argc, char** argv, std::string& error)
{
    const char* value = std::getenv("OVRELWRITE_ENCODING");
    const char* source = "OVRELWRITE_ENCODING";
    // An empty variable counts as unset.
    if (value && !*value)
        value = nullptr;
    // There is no break after a match, so the last --encoding= before "--" wins.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strncmp(argv[i], "--encoding=", 11) == 0) {
            value = argv[i] + 11;
            source = "--encoding";
        }
    }
    set_file_encoding(true, locale_wants_utf8() ? Encoding::Utf8 : Encoding::CodePage);
    if (!value || std::strcmp(value, "auto") == 0)
        return true;
    Encoding forced;
    if (!encoding_from_name(value, &forced)) {
        error = std::string(source) + " must be utf-8, codepage or auto, not '" + value + "'";
        return false;
    }
    set_file_encoding(false, forced);
    return true;
}
