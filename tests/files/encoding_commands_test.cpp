// convert-encoding and reread-with-encoding as typed: the questions they
// ask and what undo gives back.
#include <gtest/gtest.h>

#include <string>

#include "editor_state.h"
#include "files/temp_dir.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/undo.h"

namespace {

class EncodingCommands : public LatinEditorTest {
protected:
    void SetUp() override
    {
        LatinEditorTest::SetUp();
        ASSERT_FALSE(dir.path().empty());
        ASSERT_TRUE(here.ok());
    }
    void TearDown() override
    {
        g_editor.text.detect_encoding = true;
        g_editor.text.default_encoding = Encoding::CodePage;
        LatinEditorTest::TearDown();
    }
    TempDir dir;
    WorkingDirectory here{dir.path()};
};

TEST_F(EncodingCommands, RereadOfAChangedBufferAsksOnce)
{
    write_bytes("a.txt", "mn nw\n");
    g_editor.text.default_encoding = Encoding::Utf8;
    type("^X^F./a.txt^M");
    type("x");
    ASSERT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    // One yes: a second question would find no answer and be aborted.
    type("M-Xreread-with-encoding^Mcodepage^My");
    EXPECT_FALSE(host.starved()) << host.bottom_when_starved();
    EXPECT_EQ(current_buffer()->encoding, Encoding::CodePage);
    EXPECT_EQ(buffer_text(), "mn nw");
    EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED);
}

TEST_F(EncodingCommands, RereadAnsweredNoKeepsTheChanges)
{
    write_bytes("a.txt", "mn nw\n");
    g_editor.text.default_encoding = Encoding::Utf8;
    type("^X^F./a.txt^M");
    type("x");
    type("M-Xreread-with-encoding^Mcodepage^Mn");
    EXPECT_FALSE(host.starved()) << host.bottom_when_starved();
    EXPECT_EQ(current_buffer()->encoding, Encoding::Utf8);
    EXPECT_EQ(buffer_text(), "xmn nw");
    EXPECT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    EXPECT_TRUE(g_editor.text.detect_encoding);
    EXPECT_EQ(g_editor.text.default_encoding, Encoding::Utf8);
}

} // namespace
