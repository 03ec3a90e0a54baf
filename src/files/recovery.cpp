// Recovery files: the change history of a buffer appended to a journal.
//
// A journal starts with a text header naming the file (a backslash and a
// line break in its name escaped), its size and time as read (the base the
// changes apply to), the encoding and the owning pid.
// Each update appends one frame: a mark, the payload's length and checksum,
// then encoded change records. A frame cut short by a kill fails its
// checksum and is left out, so recovery gives the text as of a whole update,
// never a mix.
#include "files/recovery.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/user_io.h"
#include "files/crypt.h"
#include "files/emergency_save.h"
#include "files/recovery_cipher.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "screen/terminal_driver.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/undo.h"
#include "text/undo_history.h"
#include "text/window.h"

namespace {

constexpr const char* MAGIC = "ovrelwrite recovery 2\n";
// Journals of the first version, still read: the file's name unescaped.
constexpr const char* MAGIC_1 = "ovrelwrite recovery 1\n";
// The longest name of a file whose journal lies beside it, and of one whose
// journal is in the per-user directory: what their endings leave.
constexpr size_t BESIDE_BASE_LIMIT = NAME_MAX - std::char_traits<char>::length("..recover");
constexpr size_t PRIVATE_BASE_LIMIT = NAME_MAX - std::char_traits<char>::length(".0123456789abcdef.recover");
constexpr char FRAME_MARK = 'F';

// One part of the records waiting: small records gathered here, or a big
// one (a killed megabyte) read where the history keeps it, encoded just as
// here, until the history lets its step go.
struct PendingPart {
    std::string own;
    UndoRecordPlace kept;
    bool in_history = false;
};

// Encoded records waiting for the next update, in parts: a big record gets
// a part of its own instead of growing, and so copying, everything gathered
// before it.
struct PendingRecords {
    std::vector<PendingPart> parts;
    size_t bytes = 0;
    // Where the history keeps the last record, and what its copy at the end
    // of the last part took (0: none there): a record kept right after it
    // joins it in a part read in place.
    UndoRecordPlace last_kept;
    size_t last_copied = 0;
    bool empty() const { return bytes == 0; }
    void clear()
    {
        parts.clear();
        bytes = 0;
        last_kept = {};
        last_copied = 0;
    }
};

constexpr size_t PENDING_PART_BYTES = 64 * 1024;

struct Journal {
    std::string path;
    int fd = -1;
    PendingRecords pending;    // encoded records not yet written
    int records = 0;           // records in pending
    int64_t written = 0;       // bytes in the journal file
    int64_t last_change_ms = 0;
    int64_t seen_bytes = 0;    // the history's size when last looked at
    bool dirty = false;        // changed since the last update
    bool lost = false;         // changes went unwritten: no journal can follow
    Msg tell = Msg::Count;     // why it was lost, not yet said
    int changes = 0;           // changes seen since the last update
    bool unsynced = false;     // written while keys kept coming, not yet synced
    bool enciphered = false;   // begun under a key: every frame under it
    bool unmarked = false;     // unchanged by the user's word, not the file's text
    JournalKey key;
};

struct RecoveryState {
    int seconds = 2;
    bool recover_on_read = false;
    std::string notice;        // what the last read was told of a journal
    bool started = false;
    std::map<Buffer*, Journal> journals;
    Buffer* held = nullptr;    // its text is being replaced by other text
};

RecoveryState& rs()
{
    static RecoveryState s;
    return s;
}

int64_t (*g_clock)() = nullptr;

int64_t now_ms()
{
    if (g_clock)
        return g_clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr uint32_t CHECKSUM_START = 2166136261u;

// Carried on from h over the next n bytes.
uint32_t checksum(const char* data, size_t n, uint32_t h = CHECKSUM_START)
{
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 16777619u;
    }
    return h;
}

uint64_t path_hash(const std::string& s)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string absolute(const std::string& name)
{
    if (!name.empty() && name[0] == '/')
        return name;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd))
        return name;
    return std::string(cwd) + "/" + name;
}

void split(const std::string& path, std::string& dir, std::string& base)
{
    size_t slash = path.rfind('/');
    // Built from characters, not literals: GCC 12 at -O3 warns falsely of
    // overlapping copies when a short literal is assigned to a string.
    if (slash == std::string::npos) {
        dir.assign(1, '.');
        base = path;
    } else {
        dir = slash == 0 ? std::string(1, '/') : path.substr(0, slash);
        base = path.substr(slash + 1);
    }
}

std::string private_dir()
{
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/ovrelwrite";
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return "";
    return std::string(home) + "/.local/state/ovrelwrite";
}

// Makes the per-user directory, 0700, each missing level; true when it is
// a directory of this user that no one else can enter.
bool make_private_dir(const std::string& dir)
{
    if (dir.empty())
        return false;
    for (size_t at = 1; at <= dir.size(); ++at) {
        if (at != dir.size() && dir[at] != '/')
            continue;
        std::string part = dir.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0)
        return false;
    return true;
}

bool write_all(int fd, const char* data, size_t n)
{
    while (n > 0) {
        ssize_t put = ::write(fd, data, n);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t get32(const std::string& in, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

// What starts a frame: its mark, the payload's length and checksum.
std::string frame_head(size_t length, uint32_t sum)
{
    std::string frame(1, FRAME_MARK);
    put32(frame, static_cast<uint32_t>(length));
    put32(frame, sum);
    return frame;
}

bool keyed(const Buffer* b)
{
    return (b->modes & MODE_CRYPT) && b->key[0];
}

// The file's name on one line of the header, whatever it holds: a line
// break in it would end the field, or the header, or make a field of its own.
std::string escaped_name(const std::string& name)
{
    std::string out;
    for (char c : name) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string unescaped_name(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string header_for(const Buffer* b, const Journal& j)
{
    std::string h = MAGIC;
    h += "file " + escaped_name(absolute(b->file_name)) + "\n";
    h += "size " + std::to_string(b->disk.exists ? b->disk.size : -1) + "\n";
    h += "time " + std::to_string(b->disk.exists ? b->disk.modified_seconds : 0) + "." +
         std::to_string(b->disk.exists ? b->disk.modified_nanoseconds : 0) + "\n";
    h += std::string("encoding ") + encoding_name(b->encoding) + "\n";
    h += "pid " + std::to_string(::getpid()) + "\n";
    h += "process " + process_identity(::getpid()) + "\n";
    // The file's name stays plain to find the journal by; its text does not.
    if (j.enciphered)
        h += "cipher " + journal_cipher_line(j.key) + "\n";
    h += "\n";
    return h;
}

// Creates the journal: exclusively, 0600, never through a link; beside the
// file when its directory is writable, else in the per-user directory.
int create_journal(const std::string& file_name, std::string& path)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    std::string dir, base;
    split(absolute(file_name), dir, base);
    if (::access(dir.c_str(), W_OK) == 0) {
        path = recovery_path_beside(file_name);
        int fd = ::open(path.c_str(), flags, 0600);
        if (fd >= 0)
            return fd;
    }
    if (!make_private_dir(private_dir()))
        return -1;
    path = recovery_path_private(file_name);
    return ::open(path.c_str(), flags, 0600);
}

void close_journal(Journal& j, bool remove)
{
    if (j.fd >= 0) {
        ::close(j.fd);
        j.fd = -1;
        if (remove)
            ::unlink(j.path.c_str());
    }
    j.written = 0;
    j.unsynced = false;
}

// Whether the buffer's text may differ from its file's: changed, or marked
// unchanged with changes the journal has seen.
bool off_the_file(const Buffer* b, const Journal& j)
{
    return (b->flags & BUFFER_CHANGED) || j.unmarked;
}

bool wants_journal(const Buffer* b, const Journal& j)
{
    return rs().seconds > 0 && !b->file_name.empty() && off_the_file(b, j) &&
           !(b->modes & MODE_VIEW);
}

// The journal can no longer give the buffer's text: it goes at once, lest a
// kill leave it to be recovered, and the user hears why at the next update.
void lose(Journal& j, Msg why)
{
    close_journal(j, true);
    j.pending.clear();
    j.records = 0;
    if (!j.lost)
        j.tell = why;
    j.lost = true;
}

// Marked unchanged, the text is still not the file's: every change since
// the file's text stays in the journal until a save or a read.
void unmarked(Buffer* b)
{
    if (b->file_name.empty() || !(b->flags & BUFFER_CHANGED))
        return;
    rs().journals[b].unmarked = true;
}

void unrecorded(Buffer* b)
{
    if (b->file_name.empty() || (b->modes & MODE_VIEW))
        return;
    lose(rs().journals[b], Msg::RecoveryHistoryOff);
}

// Adds a record kept right after the last one in the same step to a part
// read where the history keeps both, the last one's copy taken back: a
// replace over a whole file makes millions of small records in a row,
// which would otherwise be held twice until the next update.
bool join_kept_run(PendingRecords& pending, const UndoRecordPlace& kept)
{
    UndoRecordPlace& last = pending.last_kept;
    if (pending.parts.empty() || last.length == 0 || last.step != kept.step ||
        last.offset + last.length != kept.offset)
        return false;
    PendingPart& part = pending.parts.back();
    if (part.in_history) {
        if (part.kept.step != kept.step || part.kept.offset + part.kept.length != kept.offset)
            return false;
        part.kept.length += kept.length;
    } else {
        // The copy is the history's bytes, encoded the same way.
        if (pending.last_copied != last.length || part.own.size() < last.length)
            return false;
        part.own.resize(part.own.size() - last.length);
        UndoRecordPlace run{kept.step, last.offset, last.length + kept.length};
        if (part.own.empty())
            pending.parts.pop_back();
        pending.parts.push_back({std::string(), run, true});
        pending.last_copied = 0;
    }
    pending.bytes += kept.length;
    last = kept;
    return true;
}

void observe(Buffer* b, const ChangeRecord& record, const UndoRecordPlace* kept)
{
    if (b->file_name.empty())
        return;
    Journal& j = rs().journals[b];
    // When it changed is told by the history's size (recovery_due_ms): a
    // record completed by the update itself is no new change.
    std::vector<PendingPart>& parts = j.pending.parts;
    size_t size = record.removed.bytes.size() + record.inserted.bytes.size();
    ++j.records;
    if (kept && join_kept_run(j.pending, *kept))
        return;
    j.pending.last_kept = kept ? *kept : UndoRecordPlace{};
    j.pending.last_copied = 0;
    if (kept && size >= PENDING_PART_BYTES) {
        parts.push_back({std::string(), *kept, true});
        j.pending.bytes += kept->length;
        return;
    }
    if (parts.empty() || parts.back().in_history || parts.back().own.size() >= PENDING_PART_BYTES ||
        size >= PENDING_PART_BYTES)
        parts.emplace_back();
    std::string& own = parts.back().own;
    size_t before = own.size();
    encode_record(own, record);
    j.pending.bytes += own.size() - before;
    j.pending.last_copied = own.size() - before;
}

// The history is letting steps go: the records read there are copied now.
void dropping(Buffer* b)
{
    auto it = rs().journals.find(b);
    if (it == rs().journals.end())
        return;
    for (PendingPart& part : it->second.pending.parts) {
        if (!part.in_history)
            continue;
        const char* bytes = undo_kept_bytes(b, part.kept);
        if (!bytes) {
            lose(it->second, Msg::RecoveryHistoryOff);
            return;
        }
        part.own.assign(bytes, part.kept.length);
        part.in_history = false;
    }
}

// The bytes of every part waiting, or false when one is no longer where the
// history kept it.
bool pending_bytes(const Buffer* b, const PendingRecords& pending, std::vector<std::string_view>& out)
{
    for (const PendingPart& part : pending.parts) {
        if (!part.in_history) {
            out.emplace_back(part.own);
            continue;
        }
        const char* bytes = undo_kept_bytes(b, part.kept);
        if (!bytes)
            return false;
        out.emplace_back(bytes, part.kept.length);
    }
    return true;
}

void saved(Buffer* b, bool is_saved)
{
    // A record still growing belongs to the text just saved.
    if (is_saved)
        undo_complete_records();
    // Text read in that is not the file's (a filter's output) is a change
    // like any other.
    if (is_saved && b == rs().held)
        return;
    auto it = rs().journals.find(b);
    if (it == rs().journals.end())
        return;
    close_journal(it->second, true);
    rs().journals.erase(it);
}

bool buffer_listed(Buffer* b)
{
    for (Buffer* p = buffer_list(); p; p = p->next)
        if (p == b)
            return true;
    return false;
}

void say_lost(Journal& j)
{
    if (j.tell == Msg::Count)
        return;
    if (j.tell == Msg::RecoveryCannotWrite)
        message_write(msg(j.tell), j.path.c_str());
    else
        message_write("%s", msg(j.tell));
    j.tell = Msg::Count;
}

// Asks the system to begin writing a range to the disk, not waiting for it.
void start_writeback(int fd, int64_t offset, int64_t length)
{
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
    (void)offset;
    (void)length;
#endif
}

void update_one(Buffer* b, Journal& j, bool sync)
{
    j.dirty = false;
    j.changes = 0;
    if (!wants_journal(b, j)) {
        // Back at the saved text, or recovery off: nothing to keep. In view
        // mode nothing is written; the changes seen go, and no journal
        // starts before the next read or save.
        close_journal(j, true);
        j.lost = off_the_file(b, j);
        j.tell = Msg::Count;
        j.pending.clear();
        j.records = 0;
        return;
    }
    if (j.fd >= 0 && !j.enciphered && keyed(b)) {
        // What is typed under the key is not written in the clear after
        // what came before it.
        lose(j, Msg::RecoveryKeyAfter);
    }
    if (j.lost) {
        j.pending.clear();
        j.records = 0;
        say_lost(j);
        return;
    }
    if (j.fd < 0) {
        j.enciphered = keyed(b);
        if (j.enciphered) {
            std::memcpy(j.key.key, b->key, sizeof j.key.key);
            j.key.old_variant = old_cipher();
            j.key.salt = journal_salt();
        }
        j.fd = create_journal(b->file_name, j.path);
        if (j.fd < 0) {
            // No place for one: a later journal would miss these changes.
            lose(j, Msg::RecoveryCannotWrite);
            say_lost(j);
            return;
        }
        std::string h = header_for(b, j);
        if (!write_all(j.fd, h.data(), h.size())) {
            lose(j, Msg::RecoveryCannotWrite);
            say_lost(j);
            return;
        }
        j.written = static_cast<int64_t>(h.size());
    }
    if (j.pending.empty()) {
        if (sync && j.unsynced)
            ::fsync(j.fd);
        j.unsynced = j.unsynced && !sync;
        return;
    }
    // Under a key the frame is enciphered whole; in the clear its parts
    // are written as they are.
    std::vector<std::string_view> stored;
    if (!pending_bytes(b, j.pending, stored)) {
        lose(j, Msg::RecoveryHistoryOff);
        say_lost(j);
        return;
    }
    std::string enciphered;
    if (j.enciphered) {
        std::string plain;
        plain.reserve(j.pending.bytes);
        for (std::string_view part : stored)
            plain += part;
        enciphered = journal_encipher(j.key, j.written, plain);
        stored.assign(1, enciphered);
    }
    size_t stored_bytes = 0;
    uint32_t sum = CHECKSUM_START;
    for (std::string_view part : stored) {
        stored_bytes += part.size();
        sum = checksum(part.data(), part.size(), sum);
    }
    const std::string frame = frame_head(stored_bytes, sum);
    bool written = write_all(j.fd, frame.data(), frame.size());
    for (std::string_view part : stored)
        written = written && write_all(j.fd, part.data(), part.size());
    if (!written) {
        // The disk is full or gone: a journal with a gap would mislead.
        lose(j, Msg::RecoveryCannotWrite);
        say_lost(j);
        return;
    }
    // While keys keep coming the write goes to the system's cache, which a
    // kill leaves intact, and its writing out is started without waiting
    // for it; the pause after makes it safe from a power cut.
    if (sync)
        ::fsync(j.fd);
    else
        start_writeback(j.fd, j.written, static_cast<int64_t>(frame.size()));
    j.unsynced = !sync;
    j.written += static_cast<int64_t>(frame.size() + stored_bytes);
    j.pending.clear();
    j.records = 0;
}

void update_typing();
void update_idle();

} // namespace

int recovery_seconds() { return rs().seconds; }

void recovery_set_clock(int64_t (*now)()) { g_clock = now; }

void set_recovery_seconds(int seconds)
{
    rs().seconds = seconds < 0 ? 0 : seconds;
    if (rs().seconds == 0)
        recovery_update();
}

void recovery_start()
{
    rs().journals.clear();
    set_idle_work(recovery_due_ms, update_idle, update_typing);
    undo_set_observer(observe);
    undo_set_saved_observer(saved);
    undo_set_unrecorded_observer(unrecorded);
    undo_set_dropping_observer(dropping);
    undo_set_unmarked_observer(unmarked);
    rs().started = true;
}

int recovery_due_ms()
{
    if (!rs().started || (rs().seconds == 0 && rs().journals.empty()))
        return -1;
    int64_t now = now_ms();
    int64_t due = -1;
    for (Buffer* b = buffer_list(); b; b = b->next) {
        if (b->file_name.empty())
            continue;
        auto found = rs().journals.find(b);
        if (found == rs().journals.end() && !(b->flags & BUFFER_CHANGED))
            continue;
        Journal& j = found != rs().journals.end() ? found->second : rs().journals[b];
        // The history grows with every change, also while a record is open.
        int64_t bytes = undo_bytes(b);
        if (bytes != j.seen_bytes) {
            j.seen_bytes = bytes;
            j.last_change_ms = now;
            j.dirty = true;
            ++j.changes;
        }
        const bool stale = off_the_file(b, j)
                               ? j.dirty || !j.pending.empty() || j.unsynced
                               : j.fd >= 0 || !j.pending.empty();
        if (j.tell != Msg::Count)
            return 0;
        if (!stale)
            continue;
        if (j.changes >= RECOVERY_CHANGES || j.records >= RECOVERY_CHANGES)
            return 0;
        int64_t left = j.last_change_ms + rs().seconds * 1000LL - now;
        if (left < 0)
            left = 0;
        if (due < 0 || left < due)
            due = left;
    }
    return due > INT_MAX ? INT_MAX : static_cast<int>(due);
}

namespace {

// When an update syncs the journal to the disk: always (asked for), after
// the pause in typing only, or never (keys keep coming).
enum class Sync { Always, AfterPause, Never };

void update_all(Sync when)
{
    if (!rs().started)
        return;
    undo_complete_records();
    const int64_t now = now_ms();
    for (auto it = rs().journals.begin(); it != rs().journals.end();) {
        if (!buffer_listed(it->first)) {
            close_journal(it->second, true);
            it = rs().journals.erase(it);
            continue;
        }
        // An update the change count brought on while typing goes on does
        // not wait on the disk; the pause that follows syncs it.
        const bool sync = when == Sync::Always ||
                          (when == Sync::AfterPause &&
                           now - it->second.last_change_ms >= rs().seconds * 1000LL);
        update_one(it->first, it->second, sync);
        // Completing the records grew the history: that is no change.
        it->second.seen_bytes = undo_bytes(it->first);
        ++it;
    }
}

void update_typing() { update_all(Sync::Never); }

void update_idle() { update_all(Sync::AfterPause); }

} // namespace

void recovery_update() { update_all(Sync::Always); }

void recovery_remove_all()
{
    for (auto& [b, j] : rs().journals)
        close_journal(j, true);
    rs().journals.clear();
}

std::string recovery_header(const Buffer* b) { return header_for(b, Journal()); }

std::string recovery_frame(const std::string& payload)
{
    return frame_head(payload.size(), checksum(payload.data(), payload.size())) + payload;
}

std::string recovery_path_beside(const std::string& file_name)
{
    std::string dir, base;
    split(absolute(file_name), dir, base);
    base.resize(fitting_name_length(base.data(), base.size(), BESIDE_BASE_LIMIT));
    return (dir == "/" ? "" : dir) + "/." + base + ".recover";
}

std::string recovery_path_private(const std::string& file_name)
{
    std::string dir, base;
    std::string full = absolute(file_name);
    split(full, dir, base);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(path_hash(full)));
    base.resize(fitting_name_length(base.data(), base.size(), PRIVATE_BASE_LIMIT));
    return private_dir() + "/" + base + "." + hash + ".recover";
}

namespace {

// Reads a journal that is this user's own regular file (with header_only,
// no more than its header, which ends at the first blank line); false
// otherwise.
bool read_journal(const std::string& path, std::string& data, bool header_only = false)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return false;
    }
    data.clear();
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        data.append(chunk, static_cast<size_t>(got));
        if (header_only && data.find("\n\n") != std::string::npos)
            break;
    }
    ::close(fd);
    return data.compare(0, std::strlen(MAGIC), MAGIC) == 0 ||
           data.compare(0, std::strlen(MAGIC_1), MAGIC_1) == 0;
}

std::string header_field(const std::string& data, const char* name)
{
    std::string key = std::string("\n") + name + " ";
    size_t end = data.find("\n\n");
    size_t at = data.find(key);
    if (at == std::string::npos || at > end)
        return "";
    at += key.size();
    return data.substr(at, data.find('\n', at) - at);
}

// The name of the file the journal's changes apply to.
std::string journal_file(const std::string& data)
{
    const std::string field = header_field(data, "file");
    return data.compare(0, std::strlen(MAGIC_1), MAGIC_1) == 0 ? field : unescaped_name(field);
}

Status replay(Window* w, Buffer* b, const std::string& journal);

} // namespace

std::vector<std::string> recovery_find_all(const std::string& file_name)
{
    struct Found {
        std::string path;
        struct timespec written;
    };
    std::vector<Found> found;
    const std::string full = absolute(file_name);
    std::string dir, base;
    split(full, dir, base);
    // Long names cut to the same start share the journal beside them: its
    // header tells whose it is.
    const bool cut = fitting_name_length(base.data(), base.size(), BESIDE_BASE_LIMIT) < base.size();
    for (const std::string& p : {recovery_path_beside(file_name), recovery_path_private(file_name)}) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        std::string header;
        if (cut && (!read_journal(p, header, true) || journal_file(header) != full))
            continue;
        found.push_back({p, st.st_mtim});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.written.tv_sec != b.written.tv_sec ? a.written.tv_sec > b.written.tv_sec
                                                    : a.written.tv_nsec > b.written.tv_nsec;
    });
    std::vector<std::string> paths;
    for (Found& f : found)
        paths.push_back(std::move(f.path));
    return paths;
}

std::string recovery_find(const std::string& file_name)
{
    std::vector<std::string> all = recovery_find_all(file_name);
    return all.empty() ? std::string() : all.front();
}

int recovery_owner(const std::string& journal)
{
    std::string data;
    if (!read_journal(journal, data, true))
        return 0;
    return std::atoi(header_field(data, "pid").c_str());
}

namespace {

// A process's state and start time from /proc/PID/stat, read after the
// command name, which may itself hold spaces and parentheses.
bool process_stat(int pid, char& state, std::string& start)
{
    std::string path = "/proc/" + std::to_string(pid) + "/stat";
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[1024];
    ssize_t got = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (got <= 0)
        return false;
    const std::string line(buf, static_cast<size_t>(got));
    size_t close_paren = line.rfind(')');
    if (close_paren == std::string::npos || close_paren + 2 >= line.size())
        return false;
    state = line[close_paren + 2];
    // The start time is the 22nd field; the state is the 3rd.
    size_t at = close_paren + 2;
    for (int field = 3; field < 22; ++field) {
        at = line.find(' ', at);
        if (at == std::string::npos)
            return false;
        ++at;
    }
    start = line.substr(at, line.find(' ', at) - at);
    return true;
}

std::string boot_id()
{
    int fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "";
    char buf[64];
    ssize_t got = ::read(fd, buf, sizeof buf);
    ::close(fd);
    std::string id = got > 0 ? std::string(buf, static_cast<size_t>(got)) : std::string();
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return id;
}

} // namespace

std::string process_identity(int pid)
{
    char state;
    std::string start;
    if (!process_stat(pid, state, start))
        return "";
    return boot_id() + ":" + start;
}

bool recovery_owner_alive(int pid)
{
    if (pid <= 0 || pid == ::getpid())
        return false;
    if (::kill(pid, 0) != 0 && errno != EPERM)
        return false;
    // A killed editor that nobody has reaped (a container without an init
    // that waits) still answers kill(): it is no longer editing.
    char state;
    std::string start;
    if (process_stat(pid, state, start) && (state == 'Z' || state == 'X'))
        return false;
    return true;
}

bool recovery_journal_owner_alive(const std::string& journal)
{
    std::string data;
    if (!read_journal(journal, data, true))
        return false;
    const int pid = std::atoi(header_field(data, "pid").c_str());
    if (!recovery_owner_alive(pid))
        return false;
    const std::string written = header_field(data, "process");
    const std::string now = process_identity(pid);
    // Where the system names processes, a different one with the same pid
    // is not the owner.
    return written.empty() || now.empty() || written == now;
}

Status recovery_apply(const std::string& journal)
{
    Window* w = current_window();
    Buffer* b = current_buffer();
    if (!w || !b)
        return FALSE;
    // A buffer read as it is first shown is not yet in the window the text
    // store edits through: lend it the window for the replay.
    Buffer* shown = w->buffer;
    Line* shown_line = w->point_line;
    int32_t shown_offset = w->point_offset;
    w->buffer = b;
    Status s = replay(w, b, journal);
    if (shown != b) {
        w->buffer = shown;
        w->point_line = shown_line;
        w->point_offset = shown_offset;
    }
    return s;
}

namespace {

// Says why the journal was not replayed; start-up says it again after the
// read's own message goes.
template <typename... Args>
void refuse(const char* format, Args... args)
{
    char text[PATH_MAX + 256];
    std::snprintf(text, sizeof text, format, args...);
    rs().notice = text;
    message_write("%s", text);
}

// The replay ends: what it made is the buffer's text, changed from the
// file's, shown from the top.
void replay_stopped(Window* w, Buffer* b, bool changed)
{
    if (!changed)
        return;
    b->flags |= BUFFER_CHANGED;
    w->point_line = b->header_line->next;
    w->point_offset = 0;
    w->flags |= WFHARD | WFMODE;
}

Status replay(Window* w, Buffer* b, const std::string& journal)
{
    std::string data;
    if (!read_journal(journal, data)) {
        refuse(msg(Msg::RecoveryCannotRead), journal.c_str());
        return FALSE;
    }
    // The changes apply to the file as it was read then.
    const std::string size = header_field(data, "size");
    const std::string time = header_field(data, "time");
    std::string now_size = std::to_string(b->disk.exists ? b->disk.size : -1);
    std::string now_time = std::to_string(b->disk.exists ? b->disk.modified_seconds : 0) + "." +
                           std::to_string(b->disk.exists ? b->disk.modified_nanoseconds : 0);
    if (size != now_size || time != now_time) {
        refuse("%s", msg(Msg::RecoveryFileChanged));
        return FALSE;
    }
    // Under a key: the buffer's key must be the journal's, or nothing is
    // replayed (a wrong key would give garbage) and the journal stays.
    JournalKey key;
    const std::string cipher = header_field(data, "cipher");
    const bool enciphered = !cipher.empty();
    if (enciphered) {
        std::string check;
        if (!journal_cipher_parse(cipher, key, check)) {
            refuse("%s", msg(Msg::RecoveryMismatch));
            return FALSE;
        }
        if (!keyed(b)) {
            refuse("%s", msg(Msg::RecoveryNeedsKey));
            return FALSE;
        }
        std::memcpy(key.key, b->key, sizeof key.key);
        if (!journal_key_matches(key, check)) {
            refuse("%s", msg(Msg::RecoveryWrongKey));
            return FALSE;
        }
    }
    size_t at = data.find("\n\n") + 2;
    UndoHistory lookup;
    int64_t applied = 0;
    while (at + 9 <= data.size() && data[at] == FRAME_MARK) {
        uint32_t length = get32(data, at + 1);
        uint32_t sum = get32(data, at + 5);
        size_t start = at + 9;
        if (length > data.size() - start || checksum(data.data() + start, length) != sum)
            break;  // cut short by a kill: the updates before it stand
        std::string payload = data.substr(start, length);
        if (enciphered) {
            std::string plain;
            if (!journal_decipher(key, static_cast<int64_t>(at), payload, plain)) {
                replay_stopped(w, b, applied > 0);
                refuse("%s", msg(Msg::RecoveryMismatch));
                return FALSE;
            }
            payload = std::move(plain);
        }
        // A frame whose checksum holds may still be damaged or made up: it
        // is read whole, every length checked, before any of it is made, so
        // the text stays that of a whole update.
        std::vector<ChangeRecord> records;
        for (size_t p = 0; p < payload.size();) {
            records.emplace_back();
            if (!decode_record_checked(payload, p, records.back())) {
                replay_stopped(w, b, applied > 0);
                refuse(msg(Msg::RecoveryDamaged), static_cast<int>(applied));
                return FALSE;
            }
        }
        for (const ChangeRecord& r : records) {
            if (!undo_replay_record(w, r, lookup)) {
                // Part of the record may be made already.
                replay_stopped(w, b, true);
                refuse("%s", msg(Msg::RecoveryMismatch));
                return FALSE;
            }
            ++applied;
        }
        at = start + length;
    }
    replay_stopped(w, b, true);
    message_write(msg(Msg::RecoveredChanges), static_cast<int>(applied));
    return TRUE;
}

} // namespace

void recovery_delete(const std::string& journal)
{
    struct stat st;
    if (::lstat(journal.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
        ::unlink(journal.c_str());
}

void set_recover_on_read(bool on) { rs().recover_on_read = on; }

namespace {

// A catalogue format with its one directive filled in.
template <typename Arg>
std::string filled(const char* format, const Arg& arg)
{
    char text[PATH_MAX + 256];
    int n = std::snprintf(text, sizeof text, format, arg);
    if (n < 0)
        return "";
    if (static_cast<size_t>(n) < sizeof text)
        return text;
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, arg);
    out.pop_back();
    return out;
}

// Recovers: the buffer gets the journal's text, and the journal becomes
// this editor's own (written again at once from the replayed changes).
void take_over(const std::string& journal)
{
    if (recovery_apply(journal) != TRUE)
        return;
    rs().notice = filled(msg(Msg::RecoveredFrom), journal.c_str());
    recovery_delete(journal);
    recovery_update();
    message_write("%s", rs().notice.c_str());
}

// The journals not offered are named, before what the answer said (which
// a narrow terminal may cut): they stay until the user deletes them.
void name_others(const std::string& said, const std::string& others)
{
    if (others.empty()) {
        if (said.empty())
            message_erase();
        else
            message_write("%s", said.c_str());
        return;
    }
    rs().notice = filled(msg(Msg::RecoveryOthers), others.c_str()) + (said.empty() ? "" : " " + said);
    message_write("%s", rs().notice.c_str());
}

} // namespace

RecoveryHold::RecoveryHold(Buffer* b) : previous_(rs().held) { rs().held = b; }

RecoveryHold::~RecoveryHold() { rs().held = previous_; }

bool recovery_held(const Buffer* b) { return b && b == rs().held; }

void recovery_after_read(Buffer* b)
{
    if (!rs().started || !b || b->file_name.empty() || b == rs().held)
        return;
    rs().notice.clear();
    // The newest journal whose editor is gone is offered; the others (older,
    // or another editor's that still runs) are named after the answer.
    std::string journal;
    std::string others;
    int running = 0;
    for (const std::string& j : recovery_find_all(b->file_name)) {
        const bool alive = recovery_journal_owner_alive(j);
        if (alive && running == 0)
            running = recovery_owner(j);
        if (!alive && journal.empty()) {
            journal = j;
            continue;
        }
        others += (others.empty() ? "" : " ") + j;
    }
    if (journal.empty()) {
        if (running != 0) {
            rs().notice = filled(msg(Msg::RecoveryOtherEditor), running);
            message_write("%s", rs().notice.c_str());
        }
        return;
    }
    if (rs().recover_on_read) {
        take_over(journal);
        name_others(rs().notice, others);
        return;
    }
    struct stat st;
    if (::stat(journal.c_str(), &st) != 0)
        return;
    // One key answers, and the question fits a narrow terminal; the path
    // follows it, where a long one may be cut at the edge.
    const std::string prompt = std::string(msg(Msg::RecoveryQuestion)) + journal;
    for (;;) {
        int answer;
        if (answers_scripted()) {
            char text[8] = {};
            if (ask_string(prompt.c_str(), text, sizeof text) != TRUE) {
                name_others("", others);
                return;  // open as is
            }
            answer = static_cast<unsigned char>(text[0]);
        } else {
            message_write("%s", prompt.c_str());
            KeyCode k = get_key();
            if (k == (CONTROL_FLAG | 'G')) {
                name_others("", others);
                return;  // open as is
            }
            answer = is_character_key(k) ? 0 : k & 0xFF;
        }
        switch (answer) {
        case 'r': case 'R':
            take_over(journal);
            name_others(rs().notice, others);
            return;
        case 'd': case 'D':
            recovery_delete(journal);
            name_others(msg(Msg::RecoveryDeleted), others);
            return;
        case 'o': case 'O':
            name_others("", others);
            return;
        default:
            user_bell();
            break;
        }
    }
}

std::string recovery_notice() { return rs().notice; }
