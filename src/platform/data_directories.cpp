/*
 * Builds the ordered list of data directories: one found relative to the running program, then the
 * two fixed at build time. The list is made on first use and shared by later calls until it is
 * replaced.
 */
#include "platform/data_directories.h"

#include <climits>
#include <unistd.h>
#include <utility>

namespace {

std::string program_path()
{
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    // readlink adds no terminator, so the length must come from its result.
    return std::string(path, static_cast<size_t>(n));
}

} // namespace

// "/usr/bin/x" gives "/usr/bin/../share/ovrelwrite"; a name without a slash gives an empty string,
// which directories() leaves out.
std::string data_directory_beside(const std::string& program)
{
    size_t slash = program.rfind('/');
    if (slash == std::string::npos)
        return {};
    return program.substr(0, slash) + "/../share/ovrelwrite";
}

namespace {

std::vector<std::string>& directories()
{
    static std::vector<std::string> all = [] {
        std::vector<std::string> all;
        if (std::string beside = data_directory_beside(program_path()); !beside.empty())
            all.push_back(beside);
        for (const char* fixed : {OVREL_DATA_INSTALL_DIR, OVREL_DATA_SOURCE_DIR})
            all.emplace_back(fixed);
        return all;
    }();
    return all;
}

} // namespace

const std::vector<std::string>& data_directories()
{
    return directories();
}

std::vector<std::string> replace_data_directories(std::vector<std::string> replacement)
{
    // A copy, so that the caller can pass it back later to restore the list.
    std::vector<std::string> old = directories();
    directories() = std::move(replacement);
    return old;
}
