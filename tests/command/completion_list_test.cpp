// A second completion key on an ambiguous name lists the candidates in a
// window of their own; the list goes when the prompt ends.
#include "support/editor_fixture.h"

#include <string>

#include "command/command_loop.h"
#include "files/temp_dir.h"
#include "screen/message_catalogue.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

class CompletionListTest : public LatinEditorTest {
protected:
    // Types keys into a prompt and runs until it waits for more: the fake
    // then aborts the prompt, so the screen is as it was while waiting and
    // the windows are as the prompt's end left them.
    void type_into_prompt(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(keys.push(host, text, error)) << error;
        for (int i = 0; i < 20 && !host.starved(); ++i)
            command_loop_pass();
        ASSERT_TRUE(host.starved());
        host.clear_starved();
        while (!host.input_empty())
            command_loop_pass();
    }
    int windows() const
    {
        int n = 0;
        for (const Window* w = window_list(); w; w = w->next)
            ++n;
        return n;
    }
    // The screen rows from the list's heading on, up to the first empty row.
    std::string listed() const
    {
        std::string out;
        int r = 0;
        while (r < 24 && host.row_text(r) != msg(Msg::CompletionsHeading))
            ++r;
        for (++r; r < 24 && !host.row_text(r).empty(); ++r)
            out += host.row_text(r) + "\n";
        return out;
    }
};

TEST_F(CompletionListTest, CommandNamesOnTheSecondTabGoneWithThePrompt)
{
    type_into_prompt("M-Xfi\t");
    EXPECT_EQ(listed(), "");   // the first Tab only completes what it can
    type_into_prompt("M-Xfi\t\t");
    EXPECT_EQ(listed(), "fill-paragraph\nfilter-buffer\nfind-file\n");
    // The abort ended the prompt: the list window and its buffer are gone.
    EXPECT_EQ(windows(), 1);
    EXPECT_FALSE(buffer_named("[ስሞች]"));
    EXPECT_EQ(current_buffer()->name, std::string("main"));
}

TEST_F(CompletionListTest, TheListFollowsWhatIsTyped)
{
    type_into_prompt("M-Xfi\t\tl\t\t");
    EXPECT_EQ(listed(), "fill-paragraph\nfilter-buffer\n");
}

TEST_F(CompletionListTest, TheListGoesWhenTheNameIsTaken)
{
    load_buffer("text");
    type("M-Xfi\t\tl\tl\t");   // fill-paragraph runs
    EXPECT_EQ(windows(), 1);
    EXPECT_FALSE(buffer_named("[ስሞች]"));
    EXPECT_EQ(current_buffer()->name, std::string("main"));
}

TEST_F(CompletionListTest, BufferNames)
{
    ASSERT_NE(buffer_find("notes", true, 0), nullptr);
    ASSERT_NE(buffer_find("novel", true, 0), nullptr);
    type_into_prompt("^XBn\t\t");
    EXPECT_EQ(listed(), "notes\nnovel\n");
    EXPECT_EQ(windows(), 1);
}

TEST_F(CompletionListTest, FileNames)
{
    TempDir dir;
    write_bytes(dir.file("alpha.txt"), "a");
    write_bytes(dir.file("alps.txt"), "b");
    type_into_prompt("^X^F" + dir.path() + "/al\t\t");
    EXPECT_NE(listed().find(dir.path() + "/alpha.txt\n"), std::string::npos) << listed();
    EXPECT_NE(listed().find(dir.path() + "/alps.txt\n"), std::string::npos) << listed();
    EXPECT_EQ(windows(), 1);
}

TEST_F(CompletionListTest, WithTwoWindowsTheOtherShowsTheListThenItsBufferAgain)
{
    ASSERT_NE(buffer_find("other", true, 0), nullptr);
    type("^X2^XOM-Xselect-buffer\tother\n^XO");
    ASSERT_EQ(windows(), 2);
    Window* other = current_window()->next ? current_window()->next : window_list();
    ASSERT_STREQ(other->buffer->name, "other");
    type_into_prompt("M-Xfi\t\t");
    EXPECT_NE(listed(), "");
    EXPECT_EQ(windows(), 2);
    EXPECT_STREQ(other->buffer->name, "other");
    EXPECT_EQ(current_buffer()->name, std::string("main"));
}

TEST_F(CompletionListTest, AnUnknownNameListsNothing)
{
    type_into_prompt("M-Xno-such\t\t");
    EXPECT_EQ(listed(), "");
}

} // namespace
