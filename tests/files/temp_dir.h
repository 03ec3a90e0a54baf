#pragma once
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <algorithm>
#include <sys/stat.h>

// A private directory for one test, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ovrel-files-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        if (made)
            path_ = made;
    }
    ~TempDir()
    {
        if (path_.empty())
            return;
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Makes a directory the working one for a scope, so that file names typed
// through the key notation can be short and free of random characters
// (a temporary name may hold "MS" or "FN", which the notation reads as keys).
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& dir)
    {
        std::error_code error;
        saved_ = std::filesystem::current_path(error);
        std::filesystem::current_path(dir, error);
        ok_ = !error;
    }
    ~WorkingDirectory()
    {
        std::error_code ignored;
        if (!saved_.empty())
            std::filesystem::current_path(saved_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    bool ok() const { return ok_; }

private:
    std::filesystem::path saved_;
    bool ok_ = false;
};

inline void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline int mode_bits(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The names in a directory, sorted.
inline std::string directory_listing(const std::string& dir)
{
    std::string names;
    std::vector<std::string> all;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        all.push_back(e.path().filename().string());
    std::sort(all.begin(), all.end());
    for (const auto& n : all)
        names += n + " ";
    return names;
}

#include <functional>
#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a forked child and gives its exit status (-1 when it did
// not exit normally). With unprivileged, the child first drops to the
// unprivileged user 65534 when the tests run as the superuser, so that
// permissions bind; the directory must then be reachable by that user.
inline int in_child(bool unprivileged, const std::function<int()>& body)
{
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (unprivileged && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                ::setresuid(65534, 65534, 65534) != 0)
                ::_exit(125);
        }
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
