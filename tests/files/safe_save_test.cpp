/*
 * Checks what a save leaves on disk: the new text with mode bits, links and attributes kept when
 * it succeeds, the old bytes when it is refused. Each test prepares files in its own TempDir and
 * calls SafeSave::save, which turns strings into a LineList and passes the header to
 * write_line_list. Cases that need a file size limit or an unprivileged user run in a forked
 * child, whose exit status carries the result back. Two tests replace the random source to know
 * the temporary names beforehand, and must put the old one back.
 */
#include "files/safe_save.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "editor_state.h"
#include "base/random_bytes.h"
#include "files/file_commands.h"
#include "files/file_io.h"
#include "files/temp_dir.h"
#include "macro/functions.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "support/hand_built.h"
#include "text/line.h"

namespace {

// A circular list of lines closed by a header, as a buffer holds them.
class LineList {
public:
    explicit LineList(const std::vector<std::string>& lines)
    {
        // The header first points at itself, which is the empty list. Each line then goes in just
        // before the header, that is at the end, so {"a", "b"} is linked as header, a, b, header.
        header_ = make("");
        header_->next = header_->previous = header_;
        for (const auto& text : lines) {
            Line* l = make(text);
            l->previous = header_->previous;
            l->next = header_;
            header_->previous->next = l;
            header_->previous = l;
        }
    }
    ~LineList()
    {
        Line* l = header_->next;
        while (l != header_) {
            // The successor is read before the line is released, since l->next may not be touched
            // afterwards. The header goes last because it marks the end of the walk.
            Line* next = l->next;
            line_release(l);
            l = next;
        }
        line_release(header_);
    }
    // A copy would hold the same header and release every line a second time.
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;
    const Line* header() const { return header_; }

private:
    static Line* make(const std::string& text)
    {
        Line* l = line_alloc(static_cast<int32_t>(text.size()));
        std::memcpy(l->text, text.data(), text.size());
        return l;
    }
    Line* header_;
};

// Follows symbolic links. A failed stat gives 0, so two missing files would compare equal; callers
// take the first number from a file they have just written.
ino_t inode_of(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool is_symlink(const std::string& path)
{
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report the target's type.
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

class SafeSave : public EditorStateTest {
protected:
    void SetUp() override
    {
        EditorStateTest::SetUp();
        // With an empty path, dir.file("x") would be "/x", and the tests would write in the root
        // directory.
        ASSERT_FALSE(dir.path().empty());
    }

    // The list lives until write_line_list has returned, and is then released whatever the result.
    // Lines end in CR LF unless lf is true.
    Status save(const std::string& path, const std::vector<std::string>& lines, bool lf = false)
    {
        LineList list(lines);
        return write_line_list(path.c_str(), list.header(), lf);
    }

    TempDir dir;
    const std::string original = "old text\r\nkept\r\n";
};

TEST_F(SafeSave, ReplacesTheFileAndKeepsItsModeBits)
{
    // The same file is rewritten on each pass, so the mode must be set anew each time. 0604 gives
    // others a right that the group lacks, which a mode made from a usual umask would not match.
    for (int mode : {0600, 0640, 0755, 0604}) {
        std::string f = dir.file("notes.txt");
        write_bytes(f, original);
        ::chmod(f.c_str(), static_cast<mode_t>(mode));
        ASSERT_EQ(save(f, {"new", "text"}), TRUE);
        EXPECT_EQ(read_bytes(f), "new\r\ntext\r\n");
        EXPECT_EQ(mode_bits(f), mode);
        EXPECT_EQ(directory_listing(dir.path()), "notes.txt ");   // no temporary left
    }
}

TEST_F(SafeSave, NewFilesGetCrLfAndLfFilesKeepLf)
{
    ASSERT_EQ(save(dir.file("fresh"), {"a", "b"}), TRUE);
    EXPECT_EQ(read_bytes(dir.file("fresh")), "a\r\nb\r\n");
    // The file now holds CR LF from the first save, so the LF endings come from the argument and
    // not from what is on disk.
    ASSERT_EQ(save(dir.file("fresh"), {"a", "b"}, true), TRUE);
    EXPECT_EQ(read_bytes(dir.file("fresh")), "a\nb\n");
}

TEST_F(SafeSave, ThroughASymbolicLinkWritesItsTargetAndKeepsTheLink)
{
    ::mkdir(dir.file("real").c_str(), 0700);
    std::string target = dir.file("real/target.txt");
    write_bytes(target, original);
    // The link text is relative and counts from the directory of the link, not from the working
    // directory.
    ASSERT_EQ(::symlink("real/target.txt", dir.file("link").c_str()), 0);
    ASSERT_EQ(save(dir.file("link"), {"via link"}), TRUE);
    EXPECT_TRUE(is_symlink(dir.file("link")));
    EXPECT_EQ(read_bytes(target), "via link\r\n");
    EXPECT_EQ(directory_listing(dir.file("real")), "target.txt ");
}

TEST_F(SafeSave, HardLinkedFileStaysOneFile)
{
    std::string a = dir.file("a.txt");
    std::string b = dir.file("b.txt");
    write_bytes(a, original);
    ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
    // Renaming a new file over a.txt would give it another inode and leave b.txt with the old
    // text. Equal inodes show that the shared file itself was written.
    ino_t before = inode_of(a);
    ASSERT_EQ(save(a, {"shared"}), TRUE);
    EXPECT_EQ(inode_of(a), before);
    EXPECT_EQ(inode_of(b), before);
    EXPECT_EQ(read_bytes(b), "shared\r\n");
    EXPECT_EQ(directory_listing(dir.path()), "a.txt b.txt ");
}

// Extended attributes hold ACLs and labels; a save must not drop them.
TEST_F(SafeSave, KeepsExtendedAttributes)
{
    std::string f = dir.file("tagged.txt");
    write_bytes(f, original);
    const std::string value = "from the archive";
    if (::setxattr(f.c_str(), "user.origin", value.data(), value.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes";
    ASSERT_EQ(save(f, {"new"}), TRUE);
    EXPECT_EQ(read_bytes(f), "new\r\n");
    char got[64] = {};
    // getxattr returns the length of the value, here 16, and adds no terminating zero; the string
    // below is therefore built with an explicit size.
    ASSERT_EQ(::getxattr(f.c_str(), "user.origin", got, sizeof got),
              static_cast<ssize_t>(value.size()));
    EXPECT_EQ(std::string(got, value.size()), value);
    EXPECT_EQ(directory_listing(dir.path()), "tagged.txt ");
}

TEST_F(SafeSave, WithSafeSaveOffTheFileIsWrittenInPlace)
{
    std::string f = dir.file("plain");
    write_bytes(f, original);
    ino_t before = inode_of(f);
    // The file has a single link, so the kept inode is due to this switch and not to the handling
    // of hard links.
    set_safe_save(false);
    ASSERT_EQ(save(f, {"x"}), TRUE);
    EXPECT_EQ(inode_of(f), before);
    EXPECT_EQ(read_bytes(f), "x\r\n");
}

// A source that gives the same bytes on each call of one round and the
// next bytes in the following round: the names it leads to are known.
int g_round = 0;
bool known_source(void* out, size_t n)
{
    // The whole buffer gets one letter: 'a' on the first call after g_round = 0, 'b' on the
    // second, and so on.
    std::memset(out, 'a' + g_round, n);
    ++g_round;
    return true;
}

TEST_F(SafeSave, NeverWritesThroughWhatIsAtATemporaryName)
{
    // Plant a file and a link to a victim at the first two names the save
    // will draw; the third is free.
    std::vector<std::string> names;
    g_round = 0;
    RandomSource old = set_random_source(known_source);
    for (int i = 0; i < 2; ++i)
        names.push_back(dir.file("a" + random_name_part(10)));
    // Starts the letters again at 'a', so that the save draws what the loop above drew. Without
    // this it would go on with later letters and never meet the planted names.
    g_round = 0;
    std::string victim = dir.file("victim");
    write_bytes(victim, "victim\n");
    write_bytes(names[0], "planted\n");
    ASSERT_EQ(::symlink(victim.c_str(), names[1].c_str()), 0);
    std::string f = dir.file("abc");
    write_bytes(f, original);
    Status s = save(f, {"saved"});
    set_random_source(old);
    EXPECT_EQ(read_bytes(names[0]), "planted\n");
    EXPECT_EQ(read_bytes(victim), "victim\n");
    EXPECT_TRUE(is_symlink(names[1]));
    EXPECT_EQ(s, TRUE);
    EXPECT_EQ(read_bytes(f), "saved\r\n");
}

TEST_F(SafeSave, EveryNameTakenFailsAndKeepsTheFile)
{
    g_round = 0;
    // Every draw gives the same bytes, so each new attempt leads to the same name and one planted
    // file blocks them all.
    RandomSource old = set_random_source([](void* out, size_t n) {
        std::memset(out, 'q', n);
        return true;
    });
    std::string planted = dir.file("a" + random_name_part(10));
    write_bytes(planted, "planted\n");
    std::string f = dir.file("abc");
    write_bytes(f, original);
    Status s = save(f, {"saved"});
    set_random_source(old);
    EXPECT_EQ(s, FALSE);
    EXPECT_EQ(read_bytes(f), original);
    EXPECT_EQ(read_bytes(planted), "planted\n");
}

// The names of the editor's own random sequence from a fresh start, which
// repeat after 477: whoever may write the directory can plant them all.
TEST_F(SafeSave, PlantedNamesOfTheRandomSequenceDoNotStopASave)
{
    editor_reset();
    std::vector<std::string> planted;
    // 600 draws are more than one full period of 477. When the sequence repeats, the access check
    // skips names that already exist, so planted lists each name once.
    for (int i = 0; i < 600; ++i) {
        std::string name = dir.file(std::string(1, 'd').append(std::to_string(next_random())));
        if (::access(name.c_str(), F_OK) != 0) {
            write_bytes(name, "planted\n");
            planted.push_back(name);
        }
    }
    // Puts the sequence back to its start, where the planting began.
    editor_reset();
    std::string f = dir.file("doc.txt");
    write_bytes(f, original);
    EXPECT_EQ(save(f, {"saved"}), TRUE);
    EXPECT_EQ(read_bytes(f), "saved\r\n");
    for (const auto& name : planted)
        ASSERT_EQ(read_bytes(name), "planted\n") << name;
}

TEST_F(SafeSave, DiskFullLeavesTheOriginalByteIdentical)
{
    std::string f = dir.file("big.txt");
    write_bytes(f, original);
    // 200 lines of 100 characters with CR LF make 20400 bytes, well over the 4096 allowed below.
    std::vector<std::string> lines(200, std::string(100, 'z'));
    int status = in_child(false, [&] {
        struct rlimit limit = {4096, 4096};
        // By default SIGXFSZ ends the process; when it is ignored, the write past the limit fails
        // with an error that the save can handle. The limit binds the child alone.
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 99;
        return static_cast<int>(save(f, lines));
    });
    EXPECT_EQ(status, FALSE);
    EXPECT_EQ(read_bytes(f), original);
    EXPECT_EQ(directory_listing(dir.path()), "big.txt ");
}

TEST_F(SafeSave, ReadOnlyDirectoryLeavesTheOriginalByteIdentical)
{
    std::string f = dir.file("locked.txt");
    write_bytes(f, original);
    if (::geteuid() == 0) {
        // The child runs as an unprivileged user that may write the file but
        // not the directory.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        // Owning the file, the child may write it, but 0755 on a directory of another owner lets
        // it create nothing there.
        ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
    } else {
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    }
    int status = in_child(true, [&] { return static_cast<int>(save(f, {"lost?"})); });
    ::chmod(dir.path().c_str(), 0700);
    if (status == 125)
        GTEST_SKIP() << "cannot switch to an unprivileged user (65534) on this machine";
    EXPECT_EQ(status, FALSE);
    EXPECT_EQ(read_bytes(f), original);
    EXPECT_EQ(directory_listing(dir.path()), "locked.txt ");
}

TEST_F(SafeSave, WriteProtectedFileIsRefused)
{
    std::string f = dir.file("ro.txt");
    write_bytes(f, original);
    // Lets user 65534 reach the file. For an ordinary user the directory stays writable, so the
    // refusal there comes from the file's own mode, 0444.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(f.c_str(), 0444), 0);
    int status = in_child(true, [&] { return static_cast<int>(save(f, {"x"})); });
    if (status == 125)
        GTEST_SKIP() << "cannot switch to an unprivileged user (65534) on this machine";
    EXPECT_EQ(status, FALSE);
    EXPECT_EQ(read_bytes(f), original);
}

} // namespace

namespace {

// A file rewritten in place (a second hard link) needs room for a copy of
// its old text; where a size limit leaves room for the new text but not for
// that copy, the save is refused with a message and the file is untouched.
TEST_F(SafeSave, HardLinkedFileWithoutRoomForACopyOfTheOldTextIsRefused)
{
    std::string f = dir.file("linked.txt");
    const std::string old_text(8000, 'o');
    write_bytes(f, old_text);
    ASSERT_EQ(::link(f.c_str(), dir.file("other").c_str()), 0);
    int status = in_child(false, [&] {
        // The old text of 8000 bytes exceeds 6000, while the new text needs only 16 with its CR
        // LF.
        struct rlimit limit = {6000, 6000};
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 99;
        Status s = save(f, {"short new text"});
        // The message is set in the child's memory, so it has to be checked before the child
        // exits; 98 reports a wrong one.
        const char* shown = last_message();
        std::string expected = msg(Msg::FileNoRoomForCopy);
        // Only the part before the first placeholder is compared, as the shown message has values
        // filled in. Without a '%' the whole text is kept.
        expected = expected.substr(0, expected.find('%'));
        if (!shown || std::string(shown).rfind(expected, 0) != 0)
            return 98;
        return static_cast<int>(s);
    });
    EXPECT_EQ(status, FALSE);
    // Comparing inside EXPECT_TRUE keeps a failure from printing 8000 characters.
    EXPECT_TRUE(read_bytes(f) == old_text);
    EXPECT_TRUE(read_bytes(dir.file("other")) == old_text);
    EXPECT_EQ(directory_listing(dir.path()), "linked.txt other ");
}

} // namespace
