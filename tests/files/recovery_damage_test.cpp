// A journal damaged or made up, its frames' checksums right: every length,
// count and offset in a record is checked before anything is made, and the
// replay stops at the bad frame with a message, the updates before it kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "files/recovery.h"
#include "files/recovery_fixture.h"
#include "screen/message_catalogue.h"
#include "text/undo_history.h"

namespace {

std::string number(uint64_t v)
{
    std::string out;
    char bytes[10];
    out.assign(bytes, static_cast<size_t>(write_number(bytes, v) - bytes));
    return out;
}

// A record's bytes as written, then its length backwards.
std::string with_length(const std::string& body)
{
    char back[10];
    return body + std::string(back, static_cast<size_t>(write_length_back(back, body.size()) - back));
}

// Inserts text at (line, offset), nothing removed.
std::string insert_record(int64_t line, int32_t offset, const std::string& text)
{
    ChangeRecord r;
    r.line = line;
    r.offset = offset;
    r.inserted.bytes = text;
    std::string out;
    encode_record(out, r);
    return out;
}

const std::string kNothingRemoved = number(0) + number(0);

struct DamageCase {
    const char* label;
    std::string payload;   // the frame between two good ones
    bool damaged;          // else it decodes and does not fit the text
};

const DamageCase kDamage[] = {
    {"HugeBreakCount",
     with_length(number(0) + number(0) + kNothingRemoved + number(1) + number(uint64_t{1} << 40) + "x"),
     true},
    {"BreakPastTheText",
     with_length(number(0) + number(0) + kNothingRemoved + number(2) + number(1) + number(5) + "ab"),
     true},
    {"BreakOffsetsOverflow",
     with_length(number(0) + number(0) + kNothingRemoved + number(2) + number(2) + number(1) +
                 number(UINT64_MAX) + "ab"),
     true},
    {"NumberOfTwelveGroups",
     with_length(std::string(12, '\x80') + '\x01' + number(0) + kNothingRemoved + kNothingRemoved),
     true},
    {"TextPastThePayload",
     with_length(number(0) + number(0) + kNothingRemoved + number(1000) + number(0) + "abc"), true},
    {"OffsetPastInt32", with_length(number(0) + number(uint64_t{1} << 31) + kNothingRemoved +
                                    number(1) + number(0) + "x"),
     true},
    {"LengthWrittenBackwardsWrong", number(0) + number(0) + kNothingRemoved + number(1) +
                                        number(0) + "x" + '\x7f',
     true},
    {"RecordCutShort", number(0) + number(0) + number(3), true},
    // Decodes, but the text it removes is not there.
    {"RemovesTextThatIsNotThere",
     with_length(number(0) + number(1) + number(3) + number(0) + "zzz" + kNothingRemoved), false},
    {"OffsetPastTheLine", insert_record(0, 500, "x"), false},
    {"LinePastTheEnd", insert_record(1000, 0, "x"), false},
};

class RecoveryDamage : public Recovery, public testing::WithParamInterface<DamageCase> {};

TEST_P(RecoveryDamage, TheReplayStopsAtTheBadFrameAndSaysSo)
{
    const DamageCase& c = GetParam();
    std::string f = dir.file("damaged.txt");
    write_bytes(f, "one\ntwo\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("x");
    recovery_update();
    const std::string journal = recovery_find(f);
    ASSERT_FALSE(journal.empty());
    const std::string real = read_bytes(journal);
    const std::string header = real.substr(0, real.find("\n\n") + 2);
    write_bytes(journal, header + recovery_frame(insert_record(0, 0, "good ")) +
                             recovery_frame(c.payload) + recovery_frame(insert_record(0, 0, "later ")));
    EXPECT_EQ(recovered(f, journal), "good one\ntwo");
    if (c.damaged)
        EXPECT_TRUE(last_said(formatted(msg(Msg::RecoveryDamaged), 1)));
    else
        EXPECT_TRUE(last_said(msg(Msg::RecoveryMismatch)));
    // Kept for another try; the file is untouched.
    EXPECT_EQ(read_bytes(journal).size(), header.size() + 3 * 9 + insert_record(0, 0, "good ").size() +
                                              c.payload.size() + insert_record(0, 0, "later ").size());
    EXPECT_EQ(read_bytes(f), "one\ntwo\n");
}

INSTANTIATE_TEST_SUITE_P(Frames, RecoveryDamage, testing::ValuesIn(kDamage),
                         [](const auto& i) { return std::string(i.param.label); });

} // namespace
