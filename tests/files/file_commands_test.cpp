// The file commands over the whole editor.
#include "screen/screen_settings.h"
#include "support/editor_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_loop.h"
#include "command/commands.h"
#include "command/key_table.h"
#include "command/prompt.h"
#include "files/crypt.h"
#include "files/file_commands.h"
#include "files/file_io.h"
#include "files/temp_dir.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "support/hand_built.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

// These tests drive the file commands against real files in a temporary directory and check three
// things: the lines in the buffer, its name and flags, and the bytes on disk. Many call the
// command functions directly, starting from read(), which fills the current buffer. Where a prompt
// or question matters, they type keys through the fixture's host instead. Direct tests that need a
// save to write often raise BUFFER_CHANGED by hand, since save_file leaves the disk alone when
// that flag is clear. The last tests cover how buffer names are made from file names and kept
// unique.
std::vector<std::string> lines_of(const Buffer* b) { return buffer_lines(b); }

// Lines count from 1. The list is a ring closed by header_line, which holds no text, so the walk
// stops there when n is past the end and the caller gets header_line back. For n = 3 it takes two
// steps from the first line; for an empty buffer it returns header_line at once.
Line* line_number(const Buffer* b, int n)
{
    Line* l = b->header_line->next;
    while (--n > 0 && l != b->header_line)
        l = l->next;
    return l;
}

class FileCommands : public EditorTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests use the current buffer,
    // the current window and the directory without checking them again.
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_NE(current_buffer(), nullptr);
        ASSERT_NE(current_window(), nullptr);
        ASSERT_FALSE(dir.path().empty());
    }

    // Reads a file into the current buffer as its first display would.
    Status read(const std::string& name) { return read_into_buffer(name.c_str()); }

    TempDir dir;
};

TEST_F(FileCommands, CrLfFileWithoutFinalLineEndGetsOne)
{
    std::string f = dir.file("ab.txt");
    write_bytes(f, "a\r\nb");
    ASSERT_EQ(read(f), TRUE);
    Buffer* b = current_buffer();
    EXPECT_EQ(lines_of(b), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(b->file_name, f);
    EXPECT_FALSE(b->flags & BUFFER_CHANGED);
    // Reading leaves the flag clear, and saving an unchanged buffer writes nothing, so the flag is
    // raised by hand to force the write.
    b->flags |= BUFFER_CHANGED;
    ASSERT_EQ(save_file(FALSE, 1), TRUE);
    // The last line had no line end on disk. It gets CR LF because the file's first line end was
    // CR LF.
    EXPECT_EQ(read_bytes(f), "a\r\nb\r\n");
    EXPECT_FALSE(b->flags & BUFFER_CHANGED);
}

TEST_F(FileCommands, LfOnlyFileIsWrittenBackAsItWasAfterAnEdit)
{
    std::string f = dir.file("unix.txt");
    write_bytes(f, "first\nsecond\nthird\n");
    ASSERT_EQ(read(f), TRUE);
    Window* w = current_window();
    // Point goes to the start of "second", so the inserted X makes "Xsecond". Only that line may
    // differ on disk; the LF line ends must not turn into CR LF.
    w->point_line = line_number(current_buffer(), 2);
    w->point_offset = 0;
    ASSERT_EQ(line_insert(1, 'X'), TRUE);
    ASSERT_EQ(save_file(FALSE, 1), TRUE);
    EXPECT_EQ(read_bytes(f), "first\nXsecond\nthird\n");
}

TEST_F(FileCommands, LongLinesAndNulBytesSurviveARoundTrip)
{
    std::string f = dir.file("odd.bin");
    // The length 8 is given because the literal holds NULs: without it the string would stop after
    // "a". The line is six bytes of text, a NUL b NUL NUL c, followed by CR LF.
    std::string bytes = std::string(1000, 'k') + "\r\n" + std::string(100000, '\x8e') + "\r\n" +
                        std::string("a\0b\0\0c\r\n", 8);
    write_bytes(f, bytes);
    ASSERT_EQ(read(f), TRUE);
    auto lines = lines_of(current_buffer());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 1000u);
    EXPECT_EQ(lines[1].size(), 100000u);
    EXPECT_EQ(lines[2], std::string("a\0b\0\0c", 6));
    current_buffer()->flags |= BUFFER_CHANGED;
    ASSERT_EQ(save_file(FALSE, 1), TRUE);
    EXPECT_EQ(read_bytes(f), bytes);
}

TEST_F(FileCommands, TextAfterCtrlZMarksTheBufferAndSaveAsks)
{
    std::string f = dir.file("dos.txt");
    // Only "kept" comes before the Ctrl-Z. The text behind it never reaches the buffer, so a plain
    // save would drop it from the file; that is why the buffer is marked incomplete and saving
    // asks.
    const std::string bytes = "kept\r\n\x1amore text\r\n";
    write_bytes(f, bytes);
    ASSERT_EQ(read(f), TRUE);
    Buffer* b = current_buffer();
    EXPECT_EQ(lines_of(b), (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(b->flags & BUFFER_INCOMPLETE);
    ASSERT_EQ(list_buffers(FALSE, 1), TRUE);
    bool listed = false;
    for (const std::string& row : lines_of(list_buffer())) {
        // The spaces on both sides keep a longer name that merely contains "main" from matching.
        if (row.find(" main ") == std::string::npos)
            continue;
        listed = true;
        EXPECT_EQ(row.substr(0, 3), "@ #") << row;
    }
    // Without this check the loop would pass in silence if the list had no row for the buffer.
    EXPECT_TRUE(listed);
    b->flags |= BUFFER_CHANGED;
    // The answer n must leave both the file and the changed flag as they were. The y typed later
    // writes the visible text alone, so the Ctrl-Z and what followed it are gone from disk.
    type("^X^Sn");
    ASSERT_EQ(lines_of(b), std::vector<std::string>{"kept"}) << "the answer went into the text";
    EXPECT_EQ(read_bytes(f), bytes);
    EXPECT_TRUE(b->flags & BUFFER_CHANGED);
    type("^X^Sy");
    EXPECT_EQ(read_bytes(f), "kept\r\n");
    EXPECT_FALSE(b->flags & BUFFER_CHANGED);
}

TEST_F(FileCommands, MissingFileIsANewFileUnreadableIsNot)
{
    std::string f = dir.file("missing.txt");
    // FALSE comes back for a missing file and for an unreadable one, so the status cannot tell
    // them apart. BUFFER_INCOMPLETE does: it stays clear for a new file. The buffer takes the file
    // name even though nothing was read.
    EXPECT_EQ(read(f), FALSE);
    EXPECT_EQ(current_buffer()->file_name, f);
    EXPECT_TRUE(lines_of(current_buffer()).empty());
    EXPECT_FALSE(current_buffer()->flags & BUFFER_INCOMPLETE);
    // A directory cannot be read: the buffer is marked so that saving asks.
    EXPECT_EQ(read(dir.path()), FALSE);
    EXPECT_TRUE(current_buffer()->flags & BUFFER_INCOMPLETE);
}

struct CountCase {
    const char* name;
    const char* bytes;
    size_t lines;
};

const CountCase kCounts[] = {
    {"one_line", "only\r\n", 1},
    {"three_lines", "a\r\nb\r\nc\r\n", 3},
    {"empty", "", 0},
};

class ReadCounts : public FileCommands, public testing::WithParamInterface<CountCase> {};

// Zero and one both take the singular forms; only counts above one take the plural. Just the end
// of the message is compared, so whatever stands before the count is left open.
TEST_P(ReadCounts, CountMessageHasTheAmharicPluralOnlyForMany)
{
    std::string f = dir.file("count.txt");
    write_bytes(f, GetParam().bytes);
    ASSERT_EQ(read(f), TRUE);
    EXPECT_EQ(lines_of(current_buffer()).size(), GetParam().lines);
    std::string message = last_message() ? last_message() : "";
    // The verb comes last and takes the plural with its noun: [3 መስመሮች ተነበቡ]
    const bool many = GetParam().lines > 1;
    std::string tail = std::to_string(GetParam().lines) + " " +
                       msg(many ? Msg::FileCountLinesPlural : Msg::FileCountLines) + " " +
                       msg(many ? Msg::FileCountReadPlural : Msg::FileCountRead) + "]";
    // This has to be fatal: with a shorter message the subtraction below would wrap round and
    // substr would throw.
    ASSERT_GE(message.size(), tail.size());
    EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadCounts, testing::ValuesIn(kCounts),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FileCommands, InsertFilePutsLinesBeforePointsLine)
{
    std::string base = dir.file("base.txt");
    std::string more = dir.file("more.txt");
    write_bytes(base, "one\r\ntwo\r\nthree\r\n");
    write_bytes(more, "x\r\ny\r\n");
    ASSERT_EQ(read(base), TRUE);
    Window* w = current_window();
    Line* two = line_number(current_buffer(), 2);
    w->point_line = two;
    w->point_offset = 1;
    ASSERT_EQ(insert_file_at_point(more.c_str()), TRUE);
    EXPECT_EQ(lines_of(current_buffer()),
              (std::vector<std::string>{"one", "x", "y", "two", "three"}));
    EXPECT_EQ(w->point_line, two);
    EXPECT_EQ(w->point_offset, 0);
    EXPECT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    EXPECT_EQ(insert_file_at_point(dir.file("none").c_str()), FALSE);
}

TEST_F(FileCommands, FindFileOfAShownFileCentresPoint)
{
    std::string f = dir.file("forty.txt");
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += std::to_string(i) + "\r\n";
    write_bytes(f, text);
    ASSERT_EQ(find_or_read_file(f.c_str()), TRUE);
    Buffer* b = current_buffer();
    Window* w = current_window();
    w->point_line = line_number(b, 30);
    ASSERT_EQ(find_or_read_file(f.c_str()), TRUE);
    EXPECT_EQ(current_buffer(), b);
    EXPECT_EQ(w->point_line, line_number(b, 30));
    EXPECT_EQ(w->top_line, line_number(b, 30 - w->rows / 2));
    EXPECT_TRUE(w->flags & WFHARD);
}

TEST_F(FileCommands, FindFileReusesTheBufferOfTheSameFile)
{
    std::string f = dir.file("same.txt");
    write_bytes(f, "text\r\n");
    ASSERT_EQ(find_or_read_file(f.c_str()), TRUE);
    Buffer* first = current_buffer();
    EXPECT_STREQ(first->name, "same.txt");
    ASSERT_EQ(find_or_read_file(f.c_str()), TRUE);
    EXPECT_EQ(current_buffer(), first);
    // Case matters on this system: another name is another file.
    std::string upper = dir.file("SAME.txt");
    write_bytes(upper, "other\r\n");
    ASSERT_EQ(find_or_read_file(upper.c_str()), TRUE);
    EXPECT_NE(current_buffer(), first);
    EXPECT_EQ(lines_of(current_buffer()), (std::vector<std::string>{"other"}));
}

TEST_F(FileCommands, FindFileOfAMissingFileGivesAnEmptyBuffer)
{
    std::string f = dir.file("new.txt");
    // FALSE reports that no file was read, yet the buffer exists, carries the name and is shown in
    // the window.
    EXPECT_EQ(find_or_read_file(f.c_str()), FALSE);
    EXPECT_EQ(current_buffer()->file_name, f);
    EXPECT_TRUE(lines_of(current_buffer()).empty());
    EXPECT_EQ(current_window()->buffer, current_buffer());
}

TEST_F(FileCommands, FailedSaveKeepsTheBufferChangedAndTheFile)
{
    std::string f = dir.file("keep.txt");
    write_bytes(f, "original\r\n");
    ASSERT_EQ(read(f), TRUE);
    Buffer* b = current_buffer();
    b->flags |= BUFFER_CHANGED;
    ::chmod(dir.path().c_str(), 0755);
    // Root is not held back by directory permissions, so under root the file is handed to user
    // 65534, and the child is to save as that user. Otherwise the directory loses its write
    // permission. Either way the saver owns the file but cannot create entries in its directory,
    // and the save is expected to fail on that.
    if (::geteuid() == 0)
        ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
    else
        ::chmod(dir.path().c_str(), 0555);
    // The child reports through its exit status: 0 means the save failed and the buffer still
    // counts as changed. The parent's own buffer takes no part in the check.
    int status = in_child(true, [&] {
        Status s = save_file(FALSE, 1);
        return s == FALSE && (current_buffer()->flags & BUFFER_CHANGED) ? 0 : 1;
    });
    ::chmod(dir.path().c_str(), 0700);
    // Status 125 means that the switch of user did not work, so the test says nothing about saving
    // and is skipped. The directory's permissions are restored before this point, so every way out
    // leaves it usable.
    if (status == 125)
        GTEST_SKIP() << "cannot switch to an unprivileged user (65534) on this machine";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_bytes(f), "original\r\n");
}

TEST_F(FileCommands, SaveFileOnAnUnchangedBufferWritesNothing)
{
    std::string f = dir.file("same.txt");
    write_bytes(f, "a\n");
    ASSERT_EQ(read(f), TRUE);
    ::unlink(f.c_str());
    // With the file removed first, any write would make it appear again. TRUE shows that having
    // nothing to save is not a failure.
    EXPECT_EQ(save_file(FALSE, 1), TRUE);
    EXPECT_FALSE(file_exists(f.c_str()));
}

TEST_F(FileCommands, EncipheredFileReadsBackWithTheSameKeyAndVariant)
{
    std::string f = dir.file("secret.txt");
    std::string clear;
    for (int i = 0; i < 10; ++i)
        clear += "line " + std::to_string(i) + "\t\x8e\x9a end\r\n";
    write_bytes(f, clear);
    ASSERT_EQ(read(f), TRUE);
    Buffer* b = current_buffer();
    std::vector<std::string> lines = lines_of(b);
    ASSERT_EQ(lines.size(), 10u);
    b->modes |= MODE_CRYPT;
    cipher_store_key(b->key, "a key", CRYPT_KEY_SIZE);
    b->flags |= BUFFER_CHANGED;
    ASSERT_EQ(save_file(FALSE, 1), TRUE);
    std::string on_disk = read_bytes(f);
    // The size must stay the same, as the cipher replaces bytes one for one and adds nothing to
    // the file.
    EXPECT_EQ(on_disk.size(), clear.size());
    EXPECT_NE(on_disk, clear);

    // The mode and the key are still set in the buffer, so this read deciphers the text with them.
    ASSERT_EQ(read(f), TRUE);
    EXPECT_EQ(lines_of(current_buffer()), lines);

    set_old_cipher(true);
    ASSERT_EQ(read(f), TRUE);
    std::vector<std::string> wrong = lines_of(current_buffer());
    ASSERT_EQ(wrong.size(), lines.size());
    EXPECT_NE(wrong, lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(wrong[i].size(), lines[i].size());
        EXPECT_EQ(wrong[i].find("\t\x8e\x9a"), lines[i].find("\t\x8e\x9a"));
    }
}

TEST_F(FileCommands, RestrictedModeRefusesAllButSave)
{
    std::string f = dir.file("r.txt");
    write_bytes(f, "r\r\n");
    ASSERT_EQ(read(f), TRUE);
    set_restricted_mode(true);
    ASSERT_TRUE(restricted_mode());
    CommandFunction refused[] = {read_file, insert_file, find_file, view_file, write_file,
                                 change_file_name};
    for (CommandFunction c : refused)
        EXPECT_EQ(c(FALSE, 1), FALSE);
    EXPECT_EQ(current_buffer()->file_name, f);
    EXPECT_EQ(lines_of(current_buffer()), (std::vector<std::string>{"r"}));
    // The flag is raised so that the save has something to write; otherwise TRUE would prove
    // nothing about restricted mode.
    current_buffer()->flags |= BUFFER_CHANGED;
    EXPECT_EQ(save_file(FALSE, 1), TRUE);
}

TEST_F(FileCommands, ViewModeRefusesInsertAndSave)
{
    std::string f = dir.file("v.txt");
    write_bytes(f, "v\r\n");
    ASSERT_EQ(read(f), TRUE);
    current_buffer()->modes |= MODE_VIEW;
    // An unchanged buffer would make save_file return TRUE without writing. With the flag set, the
    // FALSE below can only come from the refusal.
    current_buffer()->flags |= BUFFER_CHANGED;
    EXPECT_EQ(insert_file(FALSE, 1), FALSE);
    EXPECT_EQ(save_file(FALSE, 1), FALSE);
    EXPECT_EQ(lines_of(current_buffer()), (std::vector<std::string>{"v"}));
    EXPECT_EQ(read_bytes(f), "v\r\n");
}

// Runs a test inside a directory, so that typed file names stay short and
// plain.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir)
    {
        // Given a null pointer, getcwd allocates the buffer itself, so it must be freed here. If
        // it fails, saved_ stays empty and the destructor leaves the working directory alone.
        char* here = ::getcwd(nullptr, 0);
        if (here) {
            saved_ = here;
            std::free(here);
        }
        ok_ = ::chdir(dir.c_str()) == 0;
    }
    ~InDirectory()
    {
        if (!saved_.empty())
            (void)!::chdir(saved_.c_str());
    }
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

TEST_F(FileCommands, FindFileAsksForAnotherBufferNameOnAClash)
{
    // As a local object it is destroyed before the fixture's members, so the process has left the
    // temporary directory by the time dir goes away.
    InDirectory in(dir.path());
    ASSERT_TRUE(in.ok());
    ::mkdir("d1", 0700);
    ::mkdir("d2", 0700);
    ::mkdir("d3", 0700);
    write_bytes("d1/same.txt", "first\r\n");
    write_bytes("d2/same.txt", "second\r\n");
    write_bytes("d3/same.txt", "third\r\n");
    ASSERT_EQ(find_or_read_file("d1/same.txt"), TRUE);
    Buffer* first = current_buffer();
    // Another name: a new buffer of that name.
    type("^X^Fd2/same.txt^Mother^M");
    // The second argument is false, so the lookup does not create the buffer; finding it proves
    // that the command did.
    Buffer* other = buffer_find("other", false, 0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(current_buffer(), other);
    EXPECT_EQ(other->file_name, "d2/same.txt");
    EXPECT_EQ(lines_of(other), (std::vector<std::string>{"second"}));
    // An empty answer: the file goes into the buffer that has the name.
    type("^X^Fd3/same.txt^M^M");
    EXPECT_EQ(current_buffer(), first);
    EXPECT_EQ(first->file_name, "d3/same.txt");
    EXPECT_EQ(lines_of(first), (std::vector<std::string>{"third"}));
}

TEST_F(FileCommands, EncryptionKeyIsNotShownAndIsStoredEnciphered)
{
    type("M-Esesame^M");
    char stored[CRYPT_KEY_SIZE];
    // The expected value is made with the same function the command should use, so the test holds
    // no enciphered bytes of its own.
    cipher_store_key(stored, "sesame", CRYPT_KEY_SIZE);
    EXPECT_STREQ(current_buffer()->key, stored);
    EXPECT_TRUE(display_input());
    for (int row = 0; row < 25; ++row)
        EXPECT_EQ(host.row_text(row).find("sesame"), std::string::npos) << row;
}

// A key typed as a character the keyboard sends in UTF-8 is kept the same
// way whichever command asks for it, so the file it writes reads back.
TEST_F(FileCommands, AKeyAskedWhileWritingIsKeptAsWhenSaving)
{
    const std::string key = "\xE1\x88\x80";  // U+1200, in the code page
    std::string stored[2];
    // The first pass meets the key prompt through save-file, the second through write-file. The
    // text read in the second pass does not matter, as only the stored keys are compared.
    for (int i = 0; i < 2; ++i) {
        std::string f = dir.file("k.txt");
        write_bytes(f, "clear\r\n");
        ASSERT_EQ(read(f), TRUE);
        Buffer* b = current_buffer();
        ASSERT_EQ(b->encoding, Encoding::CodePage);
        b->modes |= MODE_CRYPT;
        // An empty key together with MODE_CRYPT is what makes the command ask for one.
        b->key[0] = 0;
        b->flags |= BUFFER_CHANGED;
        std::string error;
        if (i == 0) {
            ASSERT_TRUE(keys.push(host, "^X^S", error)) << error;
        } else {
            // The path goes in as characters, not as key notation.
            ASSERT_TRUE(keys.push(host, "^X^W", error)) << error;
            host.push_utf8(dir.file("k2.txt"));
            ASSERT_TRUE(keys.push(host, "^M", error)) << error;
        }
        host.push_utf8(key);
        type("^M");
        stored[i] = b->key;
    }
    // Two empty keys would also be equal, so the comparison below means something only after this
    // check.
    EXPECT_FALSE(stored[0].empty());
    EXPECT_EQ(stored[1], stored[0]);
}

TEST_F(FileCommands, SavingACryptBufferWithoutAKeyAsksAndAnAbortWritesNothing)
{
    std::string f = dir.file("k.txt");
    write_bytes(f, "clear\r\n");
    ASSERT_EQ(read(f), TRUE);
    Buffer* b = current_buffer();
    b->modes |= MODE_CRYPT;
    b->flags |= BUFFER_CHANGED;
    // ^G answers the prompt for the key. The abort must stop the save before anything is written,
    // leaving the key empty and the buffer changed.
    type("^X^S^G");
    EXPECT_EQ(read_bytes(f), "clear\r\n");
    EXPECT_EQ(b->key[0], 0);
    EXPECT_TRUE(b->flags & BUFFER_CHANGED);
}

TEST_F(FileCommands, UniqueBufferNamesStayWithinTheNameSize)
{
    char name[BUFFER_NAME_SIZE] = "a";
    // A free name is kept as it is. A taken one gets a digit, which then counts up; after 9
    // another digit is appended, so "a9" leads to "a90".
    const char* expected[] = {"a", "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a90"};
    for (const char* want : expected) {
        make_unique_buffer_name(name);
        EXPECT_STREQ(name, want);
        // Passing true creates the buffer, so the name is taken in the next round.
        ASSERT_NE(buffer_find(name, true, 0), nullptr);
    }
    std::string full(BUFFER_NAME_SIZE - 1, 'n');
    char longest[BUFFER_NAME_SIZE];
    // The name already fills the array, so no digit can be appended and one has to replace a
    // character. Fifteen rounds go beyond the ten values of a single last digit, so the change
    // must also reach further back.
    for (int i = 0; i < 15; ++i) {
        std::snprintf(longest, sizeof longest, "%s", full.c_str());
        make_unique_buffer_name(longest);
        EXPECT_LE(std::strlen(longest), static_cast<size_t>(BUFFER_NAME_SIZE - 1));
        EXPECT_EQ(buffer_find(longest, false, 0), nullptr) << longest;
        ASSERT_NE(buffer_find(longest, true, 0), nullptr);
    }
}

TEST_F(FileCommands, BufferNameIsTheLastComponent)
{
    char name[BUFFER_NAME_SIZE];
    // The start is the offset in the path where the last component begins: "/usr/src/" is 9
    // characters, so "notes.txt" starts at 9. A semicolon ends the name, and the long name is cut
    // to 31 characters.
    struct Case {
        const char* file;
        const char* name;
        int start;
    } cases[] = {
        {"/usr/src/notes.txt", "notes.txt", 9},
        {"plain", "plain", 0},
        {"dir/ver;2", "ver", 4},
        {"x:/y", "y", 3},
        {"/tmp/a-very-long-file-name-that-goes-on-and-on.txt", "a-very-long-file-name-that-goes", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buffer_name_from_file(name, c.file), c.start) << c.file;
        EXPECT_STREQ(name, c.name);
    }
}

} // namespace
