/*
 * Writes changed buffers to newly created files when the editor is ending, and finds such copies
 * again when a file is opened. emergency_save walks the buffer list; for each buffer that
 * qualifies, save_one tries up to three places, and save_at creates the file there and streams the
 * text through a Writer. Paths are built in fixed-size Text objects, and the outcome gathers in
 * g_report, which the fatal-signal path sends to standard error after the save.
 * newer_emergency_copy rebuilds the same names, so a change to the naming must be made on both
 * sides.
 */
#include "files/emergency_save.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files/files_state.h"
#include "files/byte_order_mark.h"
#include "files/file_io.h"
#include "files/crypt.h"
#include "text/buffer.h"

namespace {

constexpr int PATH_SIZE = 4096;
constexpr int MAX_SUFFIX = 999;        // NAME.save.1 .. NAME.save.999
constexpr int REPORT_SIZE = 8192;
constexpr int CHUNK = 4096;

char g_report[REPORT_SIZE];
int g_report_length = 0;

// A bounded text that never allocates: an overlong result is marked bad.
struct Text {
    char data[PATH_SIZE];
    int length = 0;
    // Stays set until clear(), so a caller can make several adds and check once at the end.
    bool bad = false;

    void clear()
    {
        length = 0;
        bad = false;
        data[0] = 0;
    }
    void add(const char* s, int n)
    {
        // The >= keeps a byte for the ending zero: at length 4090, 5 more bytes fit (4095) and 6
        // do not. A piece that does not fit is left out whole, never cut.
        if (bad || length + n >= PATH_SIZE) {
            bad = true;
            return;
        }
        std::memcpy(data + length, s, static_cast<size_t>(n));
        length += n;
        data[length] = 0;
    }
    void add(const char* s) { add(s, static_cast<int>(std::strlen(s))); }
    void add_number(int n)
    {
        char digits[12];
        int k = 0;
        // Digits come out lowest first and are added in reverse: 120 is stored as 0, 2, 1 and read
        // back as "120". The test at the end of the loop lets 0 still give one digit. n must not
        // be negative.
        do {
            digits[k++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0 && k < 11);
        while (k > 0)
            add(&digits[--k], 1);
    }
};

void report(const char* s)
{
    int n = static_cast<int>(std::strlen(s));
    // Text past the end is cut to keep room for the ending zero: with 8190 bytes held, one more is
    // taken. When the report is full n becomes 0 and the call does nothing.
    if (g_report_length + n >= REPORT_SIZE)
        n = REPORT_SIZE - 1 - g_report_length;
    if (n <= 0)
        return;
    std::memcpy(g_report + g_report_length, s, static_cast<size_t>(n));
    g_report_length += n;
    g_report[g_report_length] = 0;
}

// A buffer's text in a small block, through the cipher when asked.
class Writer {
public:
    Writer(int fd, bool encipher) : fd_(fd), encipher_(encipher) {}

    // Copies into the block piece by piece, writing it out whenever it fills, so there is room at
    // the start of each round. With 4090 bytes used, a 10-byte text goes in as 6, a flush, then 4.
    // The cipher runs over just the bytes added, in place, so no byte passes through it twice.
    bool put(const unsigned char* text, int32_t n, bool through_cipher)
    {
        while (n > 0 && ok_) {
            int32_t room = CHUNK - used_;
            int32_t take = n < room ? n : room;
            std::memcpy(block_ + used_, text, static_cast<size_t>(take));
            if (encipher_ && through_cipher)
                cipher_run(block_ + used_, take);
            used_ += take;
            text += take;
            n -= take;
            if (used_ == CHUNK)
                flush();
        }
        return ok_;
    }
    // The last, partly filled block reaches the file only through a call to this. After a failed
    // write ok_ stays false, and later puts and flushes write nothing.
    bool flush()
    {
        if (ok_ && used_ > 0)
            ok_ = write_all_bytes(fd_, block_, static_cast<size_t>(used_));
        used_ = 0;
        return ok_;
    }

private:
    int fd_;
    bool encipher_;
    bool ok_ = true;
    int32_t used_ = 0;
    unsigned char block_[CHUNK];
};

bool write_lines(Writer& w, const Line* first, const Line* stop, bool lf_only)
{
    static const unsigned char kLf[] = "\n";
    static const unsigned char kCrLf[] = "\r\n";
    // Serves two kinds of list: the narrowed-out lines end at null, while the main ring comes back
    // to its header, passed as stop. An empty hidden list is simply null and writes nothing.
    for (const Line* l = first; l && l != stop; l = l->next) {
        if (!w.put(l->text, l->length, true))
            return false;
        // Line ends bypass the cipher, so they stand as plain bytes even in an enciphered copy.
        if (!w.put(lf_only ? kLf : kCrLf, lf_only ? 1 : 2, false))
            return false;
    }
    return true;
}

// The whole text, lines hidden by narrowing included, as save-file would
// write it.
bool write_buffer(int fd, const Buffer* b)
{
    bool encipher = (b->modes & MODE_CRYPT) && b->key[0] != 0;
    // Must come before the first put, because the byte order mark and the lines run through the
    // cipher in one sequence from this start.
    if (encipher)
        cipher_start(b->key);
    Writer w(fd, encipher);
    // The order is the file's order: mark, lines hidden above, visible lines, lines hidden below.
    // The first failure skips the rest.
    bool ok = (!writes_byte_order_mark(b) ||
               w.put(BYTE_ORDER_MARK, BYTE_ORDER_MARK_LENGTH, true)) &&
              write_lines(w, b->narrow_top, nullptr, b->lf_line_ends) &&
              write_lines(w, b->header_line->next, b->header_line, b->lf_line_ends) &&
              write_lines(w, b->narrow_bottom, nullptr, b->lf_line_ends) && w.flush();
    // EINVAL means the descriptor does not support syncing, not that data was lost, so it does not
    // fail the save.
    if (ok && ::fsync(fd) != 0 && errno != EINVAL)
        ok = false;
    return ok;
}

// Creates stem.save, or stem.save.N for the first N free; never follows a
// link and never opens a file that is already there.
int create_exclusive(const char* stem, Text& name)
{
    for (int n = 0; n <= MAX_SUFFIX; ++n) {
        name.clear();
        name.add(stem);
        name.add(".save");
        if (n > 0) {
            name.add(".");
            name.add_number(n);
        }
        if (name.bad) {
            errno = ENAMETOOLONG;
            return -1;
        }
        // O_EXCL makes the test for an existing file and the creation one step, so a name taken in
        // between gives EEXIST instead of being overwritten.
        int fd = ::open(name.data, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        // Only a taken name is worth another number; a missing directory or a refused permission
        // would fail the same way for each of them.
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// The longest last component of a name the file systems take, less the
// longest ending added to it (".save.999").
constexpr int COMPONENT_LIMIT = NAME_MAX - 9;

// Cuts the last component of stem to COMPONENT_LIMIT bytes, so that
// NAME.save fits however long NAME is.
void shorten_last_component(Text& stem)
{
    // Only the part after the last slash is cut: in "/home/a/NAME" start is 8, and the directory
    // is left as it is.
    const char* slash = std::strrchr(stem.data, '/');
    int start = slash ? static_cast<int>(slash - stem.data) + 1 : 0;
    stem.length = start + static_cast<int>(fitting_name_length(stem.data + start,
                                                               static_cast<size_t>(stem.length - start),
                                                               COMPONENT_LIMIT));
    stem.data[stem.length] = 0;
}

// Tries to write the buffer at stem.save...; true and the name on success.
bool save_at(const Buffer* b, const char* stem_text, Text& name)
{
    Text stem;
    stem.add(stem_text);
    if (stem.bad)
        return false;
    shorten_last_component(stem);
    int fd = create_exclusive(stem.data, name);
    if (fd < 0)
        return false;
    bool ok = write_buffer(fd, b);
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0)
        ok = false;
    // A partial copy is removed, or newer_emergency_copy could later offer it as a good one. The
    // file was created by this call, so nothing older is lost.
    if (!ok)
        ::unlink(name.data);
    return ok;
}

// The last component of a path, or the buffer name made safe as one.
void base_name(const Buffer* b, Text& out)
{
    out.clear();
    const std::string& file = b->file_name;
    if (!file.empty()) {
        const char* s = file.c_str();
        const char* slash = std::strrchr(s, '/');
        const char* base = slash ? slash + 1 : s;
        // A path ending in a slash, "." or ".." gives no usable file name, so the buffer's name is
        // used instead.
        if (*base && std::strcmp(base, ".") != 0 && std::strcmp(base, "..") != 0) {
            out.add(base);
            if (!out.bad)
                return;
            out.clear();
        }
    }
    for (const char* p = b->name; *p; ++p) {
        // A slash would be taken as a directory: buffer "a/b" becomes "a_b".
        char c = (*p == '/') ? '_' : *p;
        out.add(&c, 1);
    }
    if (out.length == 0 || std::strcmp(out.data, ".") == 0 || std::strcmp(out.data, "..") == 0) {
        out.clear();
        out.add("ovrelwrite");
    }
}

bool save_one(const Buffer* b, Text& name)
{
    Text stem;
    // Beside the file itself.
    if (!b->file_name.empty()) {
        stem.clear();
        stem.add(b->file_name.c_str());
        // Any failure here, a full disk as much as an unwritable directory, moves on to the next
        // place.
        if (!stem.bad && save_at(b, stem.data, name))
            return true;
    }
    Text base;
    base_name(b, base);
    // In the working directory, then in HOME.
    char cwd[PATH_SIZE];
    stem.clear();
    if (::getcwd(cwd, sizeof cwd)) {
        stem.add(cwd);
        stem.add("/");
    }
    // If getcwd failed, the stem is the bare name, which still resolves against the working
    // directory.
    stem.add(base.data);
    if (!stem.bad && save_at(b, stem.data, name))
        return true;
    const char* home = std::getenv("HOME");
    if (home && *home) {
        stem.clear();
        stem.add(home);
        stem.add("/");
        stem.add(base.data);
        if (!stem.bad && save_at(b, stem.data, name))
            return true;
    }
    return false;
}

// The buffers the user may lose: changed, and not the editor's own.
bool needs_saving(const Buffer* b)
{
    // The test of header_line comes first because write_buffer follows that pointer unchecked.
    return b->header_line && (b->flags & BUFFER_CHANGED) && !(b->flags & BUFFER_INVISIBLE);
}

const char* reason(int signal_number)
{
    switch (signal_number) {
    case SIGHUP: return "hung up";
    case SIGTERM: return "terminated";
    case SIGINT: return "interrupted";
    case SIGQUIT: return "quit";
    case SIGSEGV: return "crashed (segmentation fault)";
    case SIGBUS: return "crashed (bus error)";
    case SIGFPE: return "crashed (arithmetic error)";
    case SIGILL: return "crashed (illegal instruction)";
    case SIGABRT: return "crashed (abort)";
    default: return "stopped";
    }
}

} // namespace

size_t fitting_name_length(const char* name, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    size_t end = limit;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to a first
    // byte. For two 3-byte letters and limit 4, name[4] is a continuation and name[3] starts the
    // second letter, giving 3. Reading name[limit] is within the name, as length is greater here.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

int emergency_save(int signal_number)
{
    FilesState& f = g_files;
    if (f.emergency_saved)
        return 0;
    // Set before any work, so a crash inside the save that leads back here returns 0 at once
    // instead of starting over.
    f.emergency_saved = true;
    g_report_length = 0;
    g_report[0] = 0;

    sigset_t block;
    sigset_t old;
    sigemptyset(&block);
    for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT})
        sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &old);

    // The cipher is shared with any file operation this interrupted.
    const int32_t key = f.cipher_key;
    const int16_t salt = f.cipher_salt;
    int failed = 0;
    bool any = false;
    for (const Buffer* b = buffer_list(); b; b = b->next) {
        if (!needs_saving(b))
            continue;
        // The heading waits for the first buffer that needs saving; with none, the report stays
        // empty and the fatal-signal path prints nothing.
        if (!any) {
            report("ovrelwrite: ");
            report(reason(signal_number));
            report("; saving the changed buffers\n");
            any = true;
        }
        Text name;
        report("ovrelwrite: buffer ");
        report(b->name);
        if (save_one(b, name)) {
            report(" saved in ");
            report(name.data);
        } else {
            report(" could NOT be saved: ");
            report(std::strerror(errno));
            ++failed;
        }
        report("\n");
    }
    // Put back whatever enciphering the copies changed, so an interrupted file operation can go on
    // from its own place in the cipher.
    f.cipher_key = key;
    f.cipher_salt = salt;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return failed;
}

void emergency_save_on_fatal_signal(int signal_number)
{
    (void)emergency_save(signal_number);
    // If the save had already run, emergency_save returned early and left the earlier report in
    // place, which is written now.
    if (g_report_length > 0)
        (void)write_all_bytes(STDERR_FILENO, reinterpret_cast<const unsigned char*>(g_report),
                        static_cast<size_t>(g_report_length));
}

const char* emergency_save_report()
{
    return g_report;
}

std::string newer_emergency_copy(const char* file_name)
{
    Text stem;
    stem.add(file_name);
    if (stem.bad || stem.length == 0)
        return {};
    // The same cut as in save_at; without it the copies of a very long name would not be found.
    shorten_last_component(stem);
    struct stat file_st;
    const bool file_exists = ::stat(file_name, &file_st) == 0;
    std::string newest;
    struct timespec newest_time {};
    for (int n = 0; n <= MAX_SUFFIX; ++n) {
        std::string name = std::string(stem.data) + ".save";
        if (n > 0)
            name.append(1, '.').append(std::to_string(n));
        struct stat st;
        if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            // NAME.save may be gone while numbered copies remain, so its absence does not end the
            // search. With .save.1 and .save.2 present, both are examined and the missing .save.3
            // stops the loop.
            if (n > 0)
                break;   // the copies are numbered from the first free one
            continue;
        }
        auto later = [](const struct timespec& a, const struct timespec& b) {
            return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
        };
        // Of the same time as the file counts: the clock's grain is coarse.
        if (file_exists && later(file_st.st_mtim, st.st_mtim))
            continue;
        // The comparison is strict, so of copies with equal times the lowest number is kept.
        if (newest.empty() || later(st.st_mtim, newest_time)) {
            newest = name;
            newest_time = st.st_mtim;
        }
    }
    return newest;
}
