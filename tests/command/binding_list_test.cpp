/*
 * Runs the binding lists and the exit command on a scripted terminal and checks the text, flags
 * and stop state they leave. A listing becomes the current buffer, so its text is read back from
 * there.
 */
#include <string>

#include "command/commands.h"
#include "command_fixture.h"
#include "screen/message_catalogue.h"

namespace {

class BindingListTest : public CommandTest {};

TEST_F(BindingListTest, DescribeBindingsListsEveryCommandThenMacroBuffers)
{
    ASSERT_EQ(describe_bindings(FALSE, 1), TRUE);
    std::string text = buffer_text();
    EXPECT_EQ(std::string(current_buffer()->name), msg(Msg::BindingListBuffer));
    EXPECT_TRUE(current_buffer()->modes & MODE_VIEW);
    EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED);
    // Names are padded to 25 columns before the key: find-file has 9 characters, so 16 blanks
    // follow.
    std::string find_file = "find-file" + std::string(25 - 9, ' ') + "^X^F\n";
    EXPECT_NE(text.find(find_file), std::string::npos);
    // A second key of a command gets a line of blanks and the key name.
    std::string set_mark = "set-mark" + std::string(25 - 8, ' ') + "M- \n" +
                           std::string(25, ' ') + "M-.\n";
    EXPECT_NE(text.find(set_mark), std::string::npos);
    EXPECT_NE(text.find("\nnop\n"), std::string::npos);   // no key: the name alone
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    // 186 names, the extra key lines, the empty line before the macro buffers.
    EXPECT_GT(lines, 186);
    EXPECT_EQ(current_window()->point_offset, 0);
}

TEST_F(BindingListTest, AproposListsOnlyMatchingNames)
{
    // apropos is called directly, so the answer to its prompt must be queued first, with the
    // return that ends it.
    queue_text("window\r");
    ASSERT_EQ(apropos(FALSE, 1), TRUE);
    std::string text = buffer_text();
    // A backward search from position 0 can match only there, so this name must open the list.
    EXPECT_EQ(text.rfind("delete-other-windows", 0), 0u);
    EXPECT_NE(text.find("split-current-window" + std::string(25 - 20, ' ') + "^X2"),
              std::string::npos);
    EXPECT_EQ(text.find("find-file"), std::string::npos);
}

TEST_F(BindingListTest, ExitAsksWhenBuffersChanged)
{
    current_buffer()->flags |= BUFFER_CHANGED;
    // The answer n must leave the editor running, since type makes no passes once a stop is asked.
    type("^X^C n");
    EXPECT_FALSE(stop_requested());
    type("^X^C y");
    EXPECT_TRUE(stop_requested());
    EXPECT_EQ(g_editor.command.exit_status, 0);
}

} // namespace
