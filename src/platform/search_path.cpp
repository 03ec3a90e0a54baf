// Finding a file along the search path: HOME, the current directory, PATH,
// the data directories.
#include "platform/search_path.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "base/bounded_copy.h"
#include "platform/data_directories.h"

namespace {

// Searched last, after the data directories; "" is the bare name.
const char* const kFixedDirectories[] = {"/", ""};

bool readable_file(const std::string& path)
{
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

// The answer of the last search; the caller copies what it keeps.
char path_buffer[4096];

const char* found(const std::string& path)
{
    if (path.size() >= sizeof path_buffer)
        return nullptr;
    return copy_bounded(path_buffer, path.c_str(), static_cast<int>(sizeof path_buffer) - 1);
}

} // namespace

const char* find_file_on_path(const char* name, bool use_home)
{
    if (!name || !*name)
        return nullptr;
    if (std::strchr(name, '/'))
        return readable_file(name) ? found(name) : nullptr;
    const char* home = std::getenv("HOME");
    if (use_home && home && *home) {
        std::string path = std::string(home) + "/" + name;
        if (readable_file(path))
            return found(path);
    }
    if (readable_file(name))
        return found(name);
    if (const char* path_list = std::getenv("PATH")) {
        const char* p = path_list;
        for (;;) {
            const char* end = std::strchr(p, ':');
            std::string element = end ? std::string(p, end) : std::string(p);
            // An empty element is the current directory, already tried.
            if (!element.empty()) {
                if (element.back() != '/')
                    element += '/';
                element += name;
                if (readable_file(element))
                    return found(element);
            }
            if (!end)
                break;
            p = end + 1;
        }
    }
    for (const std::string& dir : data_directories()) {
        std::string path = dir + "/" + name;
        if (readable_file(path))
            return found(path);
    }
    for (const char* dir : kFixedDirectories) {
        std::string path = std::string(dir) + name;
        if (readable_file(path))
            return found(path);
    }
    return nullptr;
}
