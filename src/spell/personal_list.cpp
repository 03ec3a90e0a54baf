/*
 * Adds one word to a personal word list by reading the old list, appending the word in memory and
 * writing the whole list to a temporary file that is renamed over the old one. The path is vetted
 * before anything is read, and a failure returns FALSE with the path and a reason in error.
 */
#include "spell/personal_list.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A personal list larger than this is not one a person typed: left alone.
constexpr off_t kLargestList = 16 * 1024 * 1024;

std::string why_not(const std::string& path, const char* reason) { return path + ": " + reason; }

// write may take fewer bytes than asked or be interrupted by a signal, so it is repeated from
// where it stopped.
bool write_all(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The words of an existing list; false when it is no personal word list.
bool read_words(int fd, off_t size, std::vector<std::string>& words)
{
    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (text.empty())
        return true;   // an empty file: a list with no words yet
    if (text.compare(0, 15, "personal_ws-1.1") != 0)
        return false;
    // Starting at the first newline skips the header, whose count is not used. In a header
    // followed by "foo\n", foo is taken and the loop ends at the last newline; a last word without
    // a newline is kept too.
    std::size_t at = text.find('\n');
    while (at != std::string::npos && at + 1 < text.size()) {
        std::size_t end = text.find('\n', at + 1);
        std::string w = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        if (!w.empty())
            words.push_back(w);
        at = end;
    }
    return true;
}

} // namespace

Status add_to_personal_list(const std::string& path, const std::string& language, const std::string& word,
                            std::string& error)
{
    // A newline inside the word would turn it into two entries of the list.
    if (path.empty() || word.empty() || word.find('\n') != std::string::npos) {
        error = why_not(path, std::strerror(EINVAL));
        return FALSE;
    }
    std::vector<std::string> words;
    // For a list that does not exist yet; an existing one replaces it with its own mode.
    mode_t mode = 0600;
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            error = why_not(path, "symbolic link");
            return FALSE;
        }
        if (S_ISDIR(st.st_mode)) {
            error = why_not(path, std::strerror(EISDIR));
            return FALSE;
        }
        if (!S_ISREG(st.st_mode) || st.st_size > kLargestList) {
            error = why_not(path, std::strerror(EINVAL));
            return FALSE;
        }
        // Renaming needs write permission on the directory, not on the file, so without this check
        // a read-only list would be replaced.
        if (::access(path.c_str(), W_OK) != 0) {
            error = why_not(path, std::strerror(errno));
            return FALSE;
        }
        // O_NOFOLLOW makes the open fail if the path has become a symbolic link since lstat looked
        // at it.
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            error = why_not(path, std::strerror(errno));
            return FALSE;
        }
        bool ok = read_words(fd, st.st_size, words);
        ::close(fd);
        if (!ok) {
            error = why_not(path, std::strerror(EINVAL));
            return FALSE;
        }
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        // A missing file goes on to be created with the new word alone; other lstat failures end
        // here.
        error = why_not(path, std::strerror(errno));
        return FALSE;
    }
    // A word already listed counts as success and leaves the file unwritten.
    for (const std::string& w : words)
        if (w == word)
            return TRUE;
    words.push_back(word);

    // The count includes the new word: two old words and one new in "en" give "personal_ws-1.1 en
    // 3 utf-8".
    std::string text = "personal_ws-1.1 " + language + " " + std::to_string(words.size()) + " utf-8\n";
    for (const std::string& w : words)
        text += w + "\n";

    // A new file beside the old one, renamed over it once whole: a failed
    // write leaves the old list as it was.
    std::string temporary = path + ".XXXXXX";
    // mkstemp writes the name it chose over the X's in temporary, which the rename and unlink
    // below rely on.
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = why_not(path, std::strerror(errno));
        return FALSE;
    }
    // fsync comes before the rename, so that after a crash the list's name does not lead to data
    // that never reached the disk.
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
    // Kept now because close and unlink may overwrite errno; an error from close counts only when
    // nothing failed before it, so the first cause is the one reported.
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = why_not(path, std::strerror(saved));
        return FALSE;
    }
    return TRUE;
}
