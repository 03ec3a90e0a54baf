// The macro commands typed at the keyboard report their failures on the
// message line; run from a macro, a missing file fails without a word.
#include <gtest/gtest.h>

#include <string>

#include "macro/command_line.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "support/editor_fixture.h"

namespace {

// Names typed as they are.
class TypedMacroCommands : public LatinEditorTest {
protected:
    static std::string shown() { return last_message() ? last_message() : ""; }
};

TEST_F(TypedMacroCommands, MissingFileIsNamedWhenTyped)
{
    type("M-xexecute-file^Mno-such-script.rc^M");
    EXPECT_NE(shown().find("no-such-script.rc"), std::string::npos) << shown();
}

TEST_F(TypedMacroCommands, MissingFileIsSilentInsideAMacro)
{
    message_write("%s", "before");
    EXPECT_EQ(execute_command_text("execute-file no-such-script.rc"), FALSE);
    EXPECT_EQ(shown(), "before");
}

TEST_F(TypedMacroCommands, UndefinedNumberedMacroSaysSo)
{
    type("M-xexecute-macro-7^M");
    EXPECT_EQ(shown(), msg(Msg::MacroNotDefined));
}

TEST_F(TypedMacroCommands, StoreMacroWithoutANumberSaysSo)
{
    type("M-xstore-macro^M");
    EXPECT_EQ(shown(), msg(Msg::MacroNumberNeeded));
    type("^U41M-xstore-macro^M");
    EXPECT_EQ(shown(), msg(Msg::MacroNumberRange));
}

} // namespace
