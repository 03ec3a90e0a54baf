// The text layer says nothing when a change fails: it records what went
// wrong, and its caller reports it from one table, in the order it came.
#include <gtest/gtest.h>

#include <string>

#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "screen/text_report.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/text_fault.h"

namespace {

class TextReport : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        load_buffer("text");
        message_write("%s", "");
    }
    void view_mode() { current_buffer()->modes |= MODE_VIEW; }
};

TEST_F(TextReport, AFailedChangeIsToldOnlyByItsCaller)
{
    view_mode();
    const int beeps = host.beeps();
    EXPECT_EQ(line_insert(1, 'x'), FALSE);
    EXPECT_STREQ(last_message(), "");
    EXPECT_EQ(host.beeps(), beeps);
    EXPECT_TRUE(text_faults_pending());

    report_text_faults();
    EXPECT_STREQ(last_message(), msg(Msg::ReadOnly));
    EXPECT_EQ(host.beeps(), beeps + 1);
    // Told once.
    message_write("%s", "");
    report_text_faults();
    EXPECT_STREQ(last_message(), "");
    EXPECT_EQ(host.beeps(), beeps + 1);
}

TEST_F(TextReport, FaultsAreToldInTheOrderTheyCame)
{
    view_mode();
    const int beeps = host.beeps();
    // The refused character first, then the string that went in only in part.
    EXPECT_EQ(text_reported(line_overwrite_string("ab")), FALSE);
    EXPECT_STREQ(last_message(), msg(Msg::TextNotOverwritten));
    EXPECT_EQ(host.beeps(), beeps + 1);
    EXPECT_FALSE(text_faults_pending());
}

TEST_F(TextReport, AMessageGetsTheTextsOfTheFault)
{
    (void)text_fault(TextFault::EncodingRefused, "U+1234", "7");
    report_text_faults();
    const std::string shown = last_message();
    EXPECT_NE(shown.find("U+1234"), std::string::npos) << shown;
    EXPECT_NE(shown.find('7'), std::string::npos) << shown;
}

TEST_F(TextReport, ACommandReportsWhatTheTextLayerRefused)
{
    view_mode();
    const int beeps = host.beeps();
    type("x");
    EXPECT_STREQ(last_message(), msg(Msg::ReadOnly));
    EXPECT_EQ(host.beeps(), beeps + 1);
    EXPECT_EQ(buffer_text(), "text");
}

} // namespace
