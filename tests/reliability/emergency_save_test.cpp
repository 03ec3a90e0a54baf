/*
 * Checks the copies the editor writes of changed buffers when it is told to stop. Tests fill
 * buffers with make_buffer, then call emergency_save directly or raise a terminate on the fake
 * host, and read the .save files back from the disk. A copy goes beside the buffer's file, or into
 * the working directory when there is no file name or its directory cannot be used. The fixture
 * therefore moves into a temporary directory for each test, where a full listing also shows any
 * file that should not be there.
 */
#include "files/emergency_save.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "command/command_loop.h"
#include "command/commands.h"
#include "macro/command_line.h"
#include "editor_state.h"
#include "files/crypt.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

// Each test runs in its own working directory, so that the .save files of
// buffers without a file name land where the test can see them.
class EmergencySaveTest : public EditorTest {
protected:
    TempDir dir;
    std::string old_cwd;

    void SetUp() override
    {
        EditorTest::SetUp();
        char here[4096];
        ASSERT_NE(::getcwd(here, sizeof here), nullptr);
        old_cwd = here;
        ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    }
    void TearDown() override
    {
        // Leaves the temporary directory while it still exists: dir, being a member, is destroyed
        // only after TearDown.
        ASSERT_EQ(::chdir(old_cwd.c_str()), 0);
        EditorTest::TearDown();
    }

    // A buffer holding text ("\n" between lines), shown in the window,
    // changed unless said otherwise.
    Buffer* make_buffer(const char* name, const std::string& file, const std::string& text,
                        bool changed = true)
    {
        Buffer* b = buffer_find(name, true, 0);
        // ASSERT cannot be used in a function that returns a value, so a missing buffer is
        // reported here and handed back as null.
        EXPECT_NE(b, nullptr);
        if (!b)
            return nullptr;
        // load_buffer is not told which buffer to fill, so the new one has to be current first.
        EXPECT_EQ(buffer_switch(b), TRUE);
        load_buffer(text);
        b->file_name = file;
        // The bytes expected in the copies end their lines with a bare "\n", which depends on
        // this.
        b->lf_line_ends = true;
        // Set after the text is loaded, so the flag is what the caller asked for whatever loading
        // did to it.
        if (changed)
            b->flags |= BUFFER_CHANGED;
        else
            b->flags &= ~BUFFER_CHANGED;
        return b;
    }
};

TEST_F(EmergencySaveTest, ChangedBuffersGoToNewPrivateFilesAndOriginalsStay)
{
    // The text on disk differs from the text in the buffer, so writing over the original would be
    // noticed.
    write_bytes(dir.file("a.txt"), "original a\n");
    write_bytes(dir.file("b.txt"), "original b\n");
    make_buffer("a.txt", dir.file("a.txt"), "new text of a\nsecond line");
    make_buffer("b.txt", dir.file("b.txt"), "original b", false);
    make_buffer("notes", "", "typed without a name");

    EXPECT_EQ(emergency_save(SIGHUP), 0);

    EXPECT_EQ(read_bytes(dir.file("a.txt.save")), "new text of a\nsecond line\n");
    EXPECT_EQ(mode_bits(dir.file("a.txt.save")), 0600);
    EXPECT_EQ(read_bytes(dir.file("notes.save")), "typed without a name\n");
    EXPECT_EQ(mode_bits(dir.file("notes.save")), 0600);
    EXPECT_EQ(read_bytes(dir.file("a.txt")), "original a\n");
    EXPECT_EQ(read_bytes(dir.file("b.txt")), "original b\n");
    // The unchanged buffer and the editor's own invisible ones are left out.
    EXPECT_EQ(directory_listing(dir.path()), "a.txt a.txt.save b.txt notes.save ");
    EXPECT_NE(std::string(emergency_save_report()).find(dir.file("a.txt.save")), std::string::npos);
}

TEST_F(EmergencySaveTest, ExistingSaveFilesAndPlantedLinksAreNeverOpened)
{
    write_bytes(dir.file("f.save"), "an older rescue\n");
    // The link's target does not exist, so opening f.save.1 through the link to create it would
    // make victim appear. Both taken names are passed over and the copy becomes f.save.2.
    ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("f.save.1").c_str()), 0);
    make_buffer("f", dir.file("f"), "rescued");

    EXPECT_EQ(emergency_save(SIGTERM), 0);

    EXPECT_EQ(read_bytes(dir.file("f.save")), "an older rescue\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("victim")));
    EXPECT_EQ(read_bytes(dir.file("f.save.2")), "rescued\n");
}

TEST_F(EmergencySaveTest, UnwritableFileDirectoryFallsBackToTheWorkingDirectory)
{
    make_buffer("gone", dir.file("no-such-dir/report.txt"), "kept anyway");

    EXPECT_EQ(emergency_save(SIGHUP), 0);

    // Only the last part of the file's path is kept when the copy moves to the working directory.
    EXPECT_EQ(read_bytes(dir.file("report.txt.save")), "kept anyway\n");
}

TEST_F(EmergencySaveTest, NarrowedBufferIsSavedWhole)
{
    Buffer* b = make_buffer("n", dir.file("n"), "one\ntwo\nthree\nfour");
    Window* w = current_window();
    // The header's next line is "one", so the mark is at the start of "two" and point at the start
    // of "three". Narrowing leaves "two" alone in view, and the copy must still hold the lines on
    // both sides of it.
    w->mark_lines[0] = b->header_line->next->next;
    w->mark_offsets[0] = 0;
    w->point_line = b->header_line->next->next->next;
    w->point_offset = 0;
    ASSERT_EQ(narrow_to_region(FALSE, 1), TRUE);
    ASSERT_NE(b->flags & BUFFER_NARROWED, 0);

    EXPECT_EQ(emergency_save(SIGHUP), 0);

    EXPECT_EQ(read_bytes(dir.file("n.save")), "one\ntwo\nthree\nfour\n");
}

TEST_F(EmergencySaveTest, CryptBufferIsSavedEncipheredAndReadsBackWithItsKey)
{
    Buffer* b = make_buffer("c", dir.file("c"), "secret words here");
    b->modes |= MODE_CRYPT;
    cipher_store_key(b->key, "k3y", CRYPT_KEY_SIZE);

    EXPECT_EQ(emergency_save(SIGHUP), 0);

    std::string saved = read_bytes(dir.file("c.save"));
    // The cipher keeps the length, so the copy has as many bytes as the plain text with its line
    // end.
    ASSERT_EQ(saved.size(), std::string("secret words here\n").size());
    EXPECT_EQ(saved.find("secret"), std::string::npos);

    // A second buffer with the same key reads the copy back, which shows that it was enciphered
    // with the buffer's own key.
    Buffer* back = make_buffer("back", "", "", false);
    back->modes |= MODE_CRYPT;
    cipher_store_key(back->key, "k3y", CRYPT_KEY_SIZE);
    ASSERT_EQ(read_into_buffer(dir.file("c.save").c_str()), TRUE);
    EXPECT_EQ(buffer_text(), "secret words here");
}

TEST_F(EmergencySaveTest, RunsOnceEvenWhenHangUpFollowsEndOfInput)
{
    make_buffer("once", dir.file("once"), "text");
    EXPECT_EQ(emergency_save(1), 0);
    // The second call also returns 0 but writes nothing; a second save would have left once.save.1
    // in the listing.
    EXPECT_EQ(emergency_save(SIGHUP), 0);
    EXPECT_EQ(directory_listing(dir.path()), "once.save ");
}

TEST_F(EmergencySaveTest, HostTerminateSavesAndStopsWithNonZeroStatus)
{
    make_buffer("t", dir.file("t"), "unsaved work");
    host.signal_terminate(SIGHUP);
    command_loop_pass();

    EXPECT_EQ(read_bytes(dir.file("t.save")), "unsaved work\n");
    EXPECT_TRUE(stop_requested());
    // 128 plus the signal number is how a shell reports a program ended by a signal; for SIGHUP,
    // which is 1, that gives 129.
    EXPECT_EQ(g_editor.command.exit_status, 128 + SIGHUP);
}

TEST_F(EmergencySaveTest, HangUpStopsARunningMacroLoop)
{
    make_buffer("m", dir.file("m"), "looping");
    Buffer* macro = buffer_find("[loop]", true, BUFFER_INVISIBLE);
    ASSERT_NE(macro, nullptr);
    for (const char* text : {"!while TRUE", "!endwhile"}) {
        Line* l = line_alloc(static_cast<int32_t>(std::strlen(text)));
        ASSERT_NE(l, nullptr);
        std::memcpy(l->text, text, std::strlen(text));
        // The lines form a ring through the header, so linking before the header adds at the end.
        // The header's previous is changed last, because the steps before it still need the old
        // last line.
        l->next = macro->header_line;
        l->previous = macro->header_line->previous;
        macro->header_line->previous->next = l;
        macro->header_line->previous = l;
    }
    host.signal_terminate(SIGTERM);
    // Without the terminate this loop never ends; it polls the keyboard.
    EXPECT_NE(execute_buffer_lines(macro), TRUE);
    EXPECT_EQ(read_bytes(dir.file("m.save")), "looping\n");
    EXPECT_TRUE(stop_requested());
}


// A file name near the 255-byte limit of a component leaves no room for
// ".save": the copy goes beside it under the name cut short, at the start
// of a character, never lost.
struct LongNameCase {
    // Becomes part of the test's name, where only letters, digits and underscores may stand.
    const char* label;
    std::string name;
};

std::string repeated(const std::string& unit, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += unit;
    return out;
}

class EmergencySaveLongNames : public EmergencySaveTest,
                               public testing::WithParamInterface<LongNameCase> {};

TEST_P(EmergencySaveLongNames, AreShortenedAtACharacterAndSaved)
{
    const std::string& name = GetParam().name;
    make_buffer("long", dir.file(name), "kept");

    EXPECT_EQ(emergency_save(SIGHUP), 0);

    std::string saved;
    // The named file itself is never created, so the copy is the only entry and the loop ends with
    // its name.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        saved = e.path().filename().string();
    ASSERT_FALSE(saved.empty()) << emergency_save_report();
    EXPECT_EQ(read_bytes(dir.file(saved)), "kept\n");
    ASSERT_LE(saved.size(), 255u);
    // Five is the length of ".save", which is taken off below to get the part of the name that was
    // kept.
    ASSERT_GE(saved.size(), 5u);
    std::string kept = saved.substr(0, saved.size() - 5);
    EXPECT_EQ(saved.substr(kept.size()), ".save");
    EXPECT_EQ(name.compare(0, kept.size(), kept), 0);
    // Cut where a character starts.
    EXPECT_TRUE(kept.size() == name.size() || (static_cast<unsigned char>(name[kept.size()]) & 0xC0) != 0x80);
}

// With five bytes for ".save", 250 remain for the name: 250 letters fit whole and 251 do not. Each
// Ethiopic letter here takes three bytes, so 84 make 252 and a cut at 250 would split the last
// one; at most 83 letters, 249 bytes, can stay. With an x in front, 1 + 249 comes to exactly 250.
INSTANTIATE_TEST_SUITE_P(
    Names, EmergencySaveLongNames,
    testing::Values(LongNameCase{"Ascii250", std::string(250, 'a')},
                    LongNameCase{"Ascii251", std::string(251, 'b')},
                    LongNameCase{"Ascii255", std::string(255, 'c')},
                    LongNameCase{"Ethiopic84Letters", repeated("\xe1\x88\x80", 84)},
                    LongNameCase{"EthiopicAfterAsciiOdd", "x" + repeated("\xe1\x88\x80", 84)}),
    [](const auto& i) { return std::string(i.param.label); });

} // namespace


namespace {

// The copy is the file a save would write: a UTF-8 buffer's byte order mark
// goes first, outside the text as it is kept.
TEST_F(EmergencySaveTest, ByteOrderMarkGoesFirst)
{
    Buffer* b = make_buffer("m.txt", dir.file("m.txt"), "ab");
    b->encoding = Encoding::Utf8;
    b->byte_order_mark = true;
    EXPECT_EQ(emergency_save(SIGHUP), 0);
    // The literal is in two pieces because a and b are hex digits and would otherwise be read as
    // part of the \xBF escape.
    EXPECT_EQ(read_bytes(dir.file("m.txt.save")), "\xEF\xBB\xBF" "ab\n");
}

} // namespace
