// A journal holds text alone: a change of how the text is read (its
// encoding) cannot be recovered from it, so the journal goes and says so
// rather than give back bytes read as another encoding.
#include <gtest/gtest.h>

#include <string>

#include "files/recovery_fixture.h"
#include "macro/command_line.h"
#include "platform/font_map.h"
#include "screen/message_catalogue.h"
#include "support/font_scope.h"

namespace {

const std::string kSelam = "\xE1\x88\xB0\xE1\x88\x8B\xE1\x88\x9D";   // ሰላም

class RecoveryEncoding : public Recovery {
protected:
    FontScope font{ethiopic_font_map()};
};

TEST_F(RecoveryEncoding, ConvertingTheEncodingEndsTheJournalAloud)
{
    std::string f = dir.file("u.txt");
    write_bytes(f, kSelam + "\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type(" ");
    recovery_update();
    ASSERT_FALSE(recovery_find(f).empty());
    ASSERT_EQ(execute_command_text("convert-encoding codepage"), TRUE);
    recovery_update();
    EXPECT_TRUE(recovery_find(f).empty());
    EXPECT_TRUE(last_said(msg(Msg::RecoveryHistoryOff)));
    // A save starts a journal afresh, in the encoding as it is now.
    type("^X^S ");
    recovery_update();
    const std::string journal = recovery_find(f);
    ASSERT_FALSE(journal.empty());
    const std::string want = buffer_text();
    EXPECT_EQ(recovered(f, journal), want);
}

TEST_F(RecoveryEncoding, UndoingAConversionEndsTheJournalToo)
{
    std::string f = dir.file("u.txt");
    write_bytes(f, kSelam + "\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    ASSERT_EQ(execute_command_text("convert-encoding codepage"), TRUE);
    type("^X^S ");
    recovery_update();
    ASSERT_FALSE(recovery_find(f).empty());
    type("^_^_");   // the blank, then the conversion
    ASSERT_EQ(current_buffer()->encoding, Encoding::Utf8);
    recovery_update();
    EXPECT_TRUE(recovery_find(f).empty());
    EXPECT_TRUE(last_said(msg(Msg::RecoveryHistoryOff)));
}

} // namespace
