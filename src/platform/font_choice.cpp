/*
 * Settles which font map the program draws with and loads it. The choice is either one of two
 * names, looked up among the data directories with a compiled-in map to fall back on, or a path
 * given straight to the map loader. The environment variable is written after a successful load,
 * so a failed choice leaves it as it was.
 */
#include "platform/font_choice.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/data_directories.h"

namespace {


// Latin: ASCII as itself, the code page's upper half as in the default map.
FontMap built_in_latin()
{
    FontMap map = ethiopic_font_map();
    for (int b = 0; b < 0x80; ++b)
        map.code_points[b] = static_cast<char32_t>(b);
    return map;
}

bool load_named(const std::string& value, FontMap& map, std::string& error)
{
    if (value == "ethiopic" || value == "latin") {
        const std::string file = find_data_file(value == "ethiopic" ? "ethiopic-font.map" : "ethiopic-latin.map");
        if (file.empty()) {
            // The same maps are built in; a missing data directory loses nothing.
            map = value == "ethiopic" ? ethiopic_font_map() : built_in_latin();
            return true;
        }
        // Once the file is found, a fault in it is reported; only a file that is not found falls
        // back on the built-in map.
        return load_font_map(file, map, error);
    }
    if (value.empty()) {
        error = "--font needs ethiopic, latin or the path of a map file";
        return false;
    }
    return load_font_map(value, map, error);
}

} // namespace

std::string find_data_file(const std::string& name)
{
    for (const std::string& dir : data_directories()) {
        std::string path = dir + "/" + name;
        if (::access(path.c_str(), R_OK) == 0)
            return path;
    }
    return {};
}

bool choose_font_map(int& argc, char** argv, FontMap& map, std::string& error)
{
    std::string value = "ethiopic";
    // A variable set to nothing counts as unset, whereas a bare "--font=" reaches load_named and
    // is an error.
    if (const char* env = std::getenv("OVRELWRITE_FONT"); env && *env)
        value = env;
    // argv is compacted in place, kept being the next free slot, which never passes i: {prog,
    // --font=latin, a} becomes {prog, a} with argc 2. Of several --font arguments the last one
    // counts.
    int kept = argc > 0 ? 1 : 0;
    for (int i = kept; i < argc; ++i) {
        if (std::strncmp(argv[i], "--font=", 7) == 0)
            value = argv[i] + 7;
        else
            argv[kept++] = argv[i];
    }
    if (kept < argc)
        argv[kept] = nullptr;
    argc = kept;
    if (!load_named(value, map, error))
        return false;
    ::setenv("OVRELWRITE_FONT", value.c_str(), 1);
    return true;
}
