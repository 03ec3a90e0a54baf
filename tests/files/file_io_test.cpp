/*
 * Runs the file layer through its whole cycle of opening, handling one line at a time and closing,
 * and compares the results with exact bytes on disk. The calls take no file handle, so one file is
 * current at a time, and the two helpers each finish with a close before the next open. The
 * table-driven test feeds what the reading helper found, lines and line-end style together, into
 * the writing helper. The other tests cover long lines, the count of unread bytes, failed opens
 * and enciphered text.
 */
#include "files/file_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_state.h"
#include "files/crypt.h"
#include "files/temp_dir.h"
#include "support/hand_built.h"

namespace {

using Lines = std::vector<std::string>;

struct ReadResult {
    int open_status = FILE_OK;
    Lines lines;
    int last = FILE_OK;   // the status that ended the reading
    int style = LINE_END_NONE;
    bool after_ctrl_z = false;
};

// When the open fails, the other fields keep their defaults and no close is made. Otherwise the
// loop runs until a status other than FILE_OK, which stays in last so that a test can tell a
// normal end from an error.
ReadResult read_lines(const std::string& path)
{
    ReadResult r;
    r.open_status = file_open_read(path.c_str());
    if (r.open_status != FILE_OK)
        return r;
    // Each line is copied out before the next read, using its reported length rather than a
    // terminator, so zero bytes inside a line survive.
    while ((r.last = file_read_line()) == FILE_OK)
        r.lines.emplace_back(reinterpret_cast<const char*>(file_line_text()),
                             static_cast<size_t>(file_line_length()));
    r.style = file_line_end_style();
    r.after_ctrl_z = file_text_after_ctrl_z();
    EXPECT_EQ(file_close(), FILE_OK);
    return r;
}

std::string write_lines(const std::string& path, const Lines& lines, bool lf_only)
{
    // The line-end choice follows the open and precedes the first line, so it holds for the whole
    // file. Every line gets an end, including the last.
    EXPECT_EQ(file_open_write(path.c_str()), FILE_OK);
    file_set_lf_line_ends(lf_only);
    for (const auto& l : lines)
        EXPECT_EQ(file_write_line(reinterpret_cast<const unsigned char*>(l.data()),
                                  static_cast<int32_t>(l.size())),
                  FILE_OK);
    EXPECT_EQ(file_close(), FILE_OK);
    return read_bytes(path);
}

class FileLayer : public EditorStateTest {
protected:
    TempDir dir;
};

struct RoundTrip {
    const char* name;
    std::string bytes;       // the file on disk
    Lines lines;             // what reading gives
    int style;               // its first line end
    bool after_ctrl_z;       // bytes followed a Ctrl-Z
    std::string written;     // the lines written back with that style
};

// The first line end decides the style. In "a\nb\r\nc\n" it is LF, so the later CR stays as text
// in "b\r" and writing with LF restores the bytes. In "a\r\nb\nc\r\n" it is CRLF; the bare LF
// still ends a line, but comes back as CRLF. Literals holding zero bytes need an explicit length,
// and those with \x1a are split so that following letters are not taken as hex digits.
const RoundTrip kRoundTrips[] = {
    {"crlf_without_final_end", "a\r\nb", {"a", "b"}, LINE_END_CRLF, false, "a\r\nb\r\n"},
    {"empty_file", "", {}, LINE_END_NONE, false, ""},
    {"lf_only_kept", "one\ntwo\n", {"one", "two"}, LINE_END_LF, false, "one\ntwo\n"},
    {"final_empty_line", "a\r\nb\r\n\r\n", {"a", "b", ""}, LINE_END_CRLF, false,
     "a\r\nb\r\n\r\n"},
    {"bare_cr_is_text", "a\rb\r\nc\r", {"a\rb", "c\r"}, LINE_END_CRLF, false, "a\rb\r\nc\r\r\n"},
    {"cr_lf_inside_lf_file_kept", "a\nb\r\nc\n", {"a", "b\r", "c"}, LINE_END_LF, false,
     "a\nb\r\nc\n"},
    {"bare_lf_in_crlf_file", "a\r\nb\nc\r\n", {"a", "b", "c"}, LINE_END_CRLF, false,
     "a\r\nb\r\nc\r\n"},
    {"nul_bytes_kept", std::string("a\0b\r\n\0\r\n", 8), {std::string("a\0b", 3), std::string(1, '\0')},
     LINE_END_CRLF, false, std::string("a\0b\r\n\0\r\n", 8)},
    {"code_page_bytes", "\x8e\xff\x80\t\r\n", {"\x8e\xff\x80\t"}, LINE_END_CRLF, false,
     "\x8e\xff\x80\t\r\n"},
    {"ctrl_z_at_end", "ab\r\ncd\x1a", {"ab", "cd"}, LINE_END_CRLF, false, "ab\r\ncd\r\n"},
    {"ctrl_z_then_more", "ab\r\ncd\x1a" "ef\r\n", {"ab", "cd"}, LINE_END_CRLF, true,
     "ab\r\ncd\r\n"},
    {"ctrl_z_at_line_start", "ab\r\n\x1a" "x", {"ab"}, LINE_END_CRLF, true, "ab\r\n"},
};

class FileRoundTrip : public FileLayer, public testing::WithParamInterface<RoundTrip> {};

TEST_P(FileRoundTrip, ReadsAndWritesBack)
{
    const RoundTrip& c = GetParam();
    write_bytes(dir.file("in"), c.bytes);
    ReadResult r = read_lines(dir.file("in"));
    ASSERT_EQ(r.open_status, FILE_OK);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.last, FILE_END);
    EXPECT_EQ(r.style, c.style);
    EXPECT_EQ(r.after_ctrl_z, c.after_ctrl_z);
    // Only LINE_END_LF asks for LF. An empty file has LINE_END_NONE and so takes the CRLF setting,
    // which writes nothing as there are no lines.
    EXPECT_EQ(write_lines(dir.file("out"), r.lines, r.style == LINE_END_LF), c.written);
}

INSTANTIATE_TEST_SUITE_P(Files, FileRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FileLayer, LongLinesAreReadWhole)
{
    // The sizes step across 128 by one on each side, then go far beyond it. 40000 comes after
    // 100000 so that a shorter line follows a longer one.
    for (size_t n : {127u, 128u, 129u, 1000u, 100000u, 40000u}) {
        std::string line(n, 'x');
        // One differing byte in the middle shows up text that has the right length but was put
        // together in the wrong order.
        line[n / 2] = '\x9a';
        write_bytes(dir.file("long"), "a\r\n" + line + "\r\nb\r\n");
        ReadResult r = read_lines(dir.file("long"));
        ASSERT_EQ(r.lines.size(), 3u) << n;
        EXPECT_EQ(r.lines[1], line) << n;
        EXPECT_EQ(r.lines[2], "b") << n;   // the area starts afresh after a long line
    }
}

TEST_F(FileLayer, BytesLeftCountWhatIsNotReadYet)
{
    // Blocks are read ahead: what is held but not yet handed out still counts.
    std::string text = "abc\r\n" + std::string(3 * FILE_BLOCK_BYTES, 'x') + "\r\nend";
    write_bytes(dir.file("big"), text);
    ASSERT_EQ(file_open_read(dir.file("big").c_str()), FILE_OK);
    EXPECT_EQ(file_bytes_left(), static_cast<int64_t>(text.size()));
    ASSERT_EQ(file_read_line(), FILE_OK);
    // The 5 bytes gone are "abc" and its CR LF.
    EXPECT_EQ(file_bytes_left(), static_cast<int64_t>(text.size() - 5));
    ASSERT_EQ(file_read_line(), FILE_OK);
    // The long line spans more than three blocks; after it only "end" is left, 3 bytes without a
    // line end.
    EXPECT_EQ(file_bytes_left(), 3);
    ASSERT_EQ(file_read_line(), FILE_OK);
    EXPECT_EQ(file_bytes_left(), 0);
    EXPECT_EQ(file_close(), FILE_OK);
    EXPECT_EQ(file_bytes_left(), 0);   // nothing open

    // A device has no end to read to: it is not opened at all.
    EXPECT_EQ(file_open_read("/dev/zero"), FILE_ERROR);
    EXPECT_EQ(file_bytes_left(), 0);
}

TEST_F(FileLayer, MissingFileIsNotFoundAndDirectoryIsAnError)
{
    EXPECT_EQ(file_open_read(dir.file("missing").c_str()), FILE_NOT_FOUND);
    // A missing directory on the way counts as not found too, while a directory itself, which does
    // exist, is an error.
    EXPECT_EQ(file_open_read(dir.file("missing/below").c_str()), FILE_NOT_FOUND);
    EXPECT_EQ(file_open_read(dir.path().c_str()), FILE_ERROR);
    EXPECT_FALSE(file_exists(dir.file("missing").c_str()));
    write_bytes(dir.file("here"), "x");
    EXPECT_TRUE(file_exists(dir.file("here").c_str()));
}

TEST_F(FileLayer, UnreadableFileIsAnErrorNotANewFile)
{
    write_bytes(dir.file("secret"), "x\n");
    // The directory is opened to other users so that the refusal comes from the file's own mode,
    // 0200, which grants no reading. The open runs in a child under another user because root
    // passes over permission bits.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(dir.file("secret").c_str(), 0200), 0);
    std::string f = dir.file("secret");
    int status = in_child(true, [&] { return file_open_read(f.c_str()); });
    if (status == 125)
        GTEST_SKIP() << "cannot switch to an unprivileged user (65534) on this machine";
    EXPECT_EQ(status, FILE_ERROR);
}

TEST_F(FileLayer, EncipheredLinesReadBackAndKeepTheirShape)
{
    const Lines clear = {"Hello, world", "", "\t\x8e\x9f tab and code page", std::string(300, ' '),
                         "~!@#$%^&*()_+{}|:<>?"};
    for (bool old : {false, true}) {
        set_old_cipher(old);
        set_crypt_active(true);
        cipher_start("abc");
        std::string bytes = write_lines(dir.file("crypt"), clear, false);
        // Starting again with the same key puts the reading at the same cipher state the writing
        // began from.
        cipher_start("abc");
        ReadResult r = read_lines(dir.file("crypt"));
        EXPECT_EQ(r.lines, clear) << old;

        // With the cipher off, the same file shows its stored bytes. Line count and lengths must
        // match the clear text, so enciphering may neither add nor remove a line end.
        set_crypt_active(false);
        ReadResult raw = read_lines(dir.file("crypt"));
        ASSERT_EQ(raw.lines.size(), clear.size());
        // Without this check, a cipher that changed nothing would pass all the others.
        EXPECT_NE(raw.lines[0], clear[0]);
        for (size_t i = 0; i < clear.size(); ++i) {
            ASSERT_EQ(raw.lines[i].size(), clear[i].size());
            for (size_t k = 0; k < clear[i].size(); ++k) {
                unsigned char c = static_cast<unsigned char>(clear[i][k]);
                unsigned char e = static_cast<unsigned char>(raw.lines[i][k]);
                if (c < 32 || c > 126)
                    EXPECT_EQ(e, c);   // tabs and code-page bytes pass in the clear
                else
                    EXPECT_TRUE(e >= 32 && e <= 126);
            }
        }
    }
}

} // namespace
