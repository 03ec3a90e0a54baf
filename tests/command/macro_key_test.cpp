// Keys bound to macro buffers with macro-to-key.
#include "command/key_table.h"

#include <cstring>
#include <string>

#include "base/key_code.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

class MacroKeyTest : public EditorTest {
protected:
    // A macro buffer "[name]" holding one command line.
    Buffer* make_macro(const char* name, const char* line)
    {
        Buffer* b = buffer_find(name, true, BUFFER_INVISIBLE);
        EXPECT_NE(b, nullptr);
        Line* l = line_alloc(static_cast<int32_t>(std::strlen(line)));
        std::memcpy(l->text, line, std::strlen(line));
        l->previous = b->header_line;
        l->next = b->header_line;
        b->header_line->next = l;
        b->header_line->previous = l;
        b->active = 1;
        return b;
    }
};

TEST_F(MacroKeyTest, BoundMacroRunsOnItsKey)
{
    make_macro("[hi]", "insert-string \"ok\"");
    type("^X^Khi\rM-j");
    type("M-j");
    EXPECT_EQ(buffer_text(), "ok");
}

TEST_F(MacroKeyTest, KeyOfADeletedMacroBufferRunsNothing)
{
    make_macro("[hi]", "insert-string \"ok\"");
    type("^X^Khi\rM-j");
    type("^XK[hi]\r");
    ASSERT_EQ(buffer_find("[hi]", false, 0), nullptr);
    // A buffer made now may take the freed one's place in memory: the key
    // must still not run it.
    make_macro("[other]", "insert-string \"no\"");
    type("M-j");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_STREQ(last_message(), msg(Msg::NoSuchMacro));
    const KeyBinding* b = find_binding(META_FLAG | 'J');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(binding_name(b), nullptr);
}

TEST_F(MacroKeyTest, EntriesAfterAMacroBindingStayVisible)
{
    make_macro("[hi]", "insert-string \"ok\"");
    type("^X^Khi\rM-j");
    // bind-to-key adds a binding after the macro one; unbind-key finds it,
    // and describe-bindings lists the macro key among the macro buffers.
    type("M-Kbeginning-of-line\rM-o");
    ASSERT_NE(find_binding(META_FLAG | 'O'), nullptr);
    EXPECT_EQ(find_binding(META_FLAG | 'O')->kind, BINDING_COMMAND);
    type("M-^KM-o");
    EXPECT_EQ(find_binding(META_FLAG | 'O'), nullptr);
    ASSERT_NE(find_binding(META_FLAG | 'J'), nullptr);
    EXPECT_STREQ(binding_name(find_binding(META_FLAG | 'J')), "[hi]");
    type("M-Kbeginning-of-line\rM-o");
    type("^Xx^X?M-o");
    EXPECT_NE(std::string(last_message()).find("M-O beginning-of-line"), std::string::npos)
        << last_message();
}

TEST_F(MacroKeyTest, MacroCannotDeleteTheBufferItRunsFrom)
{
    make_macro("[m]", "delete-buffer [m]");
    type("^X^Km\rM-j");
    type("M-j");
    EXPECT_NE(buffer_find("[m]", false, 0), nullptr);
    EXPECT_STREQ(last_message(), msg(Msg::BufferRunning));
    // Once the run is over the buffer can go.
    type("^XK[m]\r");
    EXPECT_EQ(buffer_find("[m]", false, 0), nullptr);
}

TEST_F(MacroKeyTest, MacroMayDeleteAnotherMacroBuffer)
{
    make_macro("[other]", "insert-string \"no\"");
    make_macro("[m]", "delete-buffer [other]");
    type("^X^Km\rM-j");
    type("M-j");
    EXPECT_EQ(buffer_find("[other]", false, 0), nullptr);
    EXPECT_NE(buffer_find("[m]", false, 0), nullptr);
}

} // namespace
