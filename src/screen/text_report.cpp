/*
 * Turns each fault the text layer recorded into a bell, a message or both, by finding its kind in
 * one table. The records are walked in the order they were taken, and the table search stops at
 * the first row of the same kind, so a second row for a kind would have no effect. A kind without
 * a row passes silently.
 */
#include "screen/text_report.h"

#include "base/messages.h"
#include "screen/message_line.h"
#include "text/text_fault.h"

namespace {

struct FaultReport {
    TextFault fault;
    Msg message;
    bool bell;
    bool says = true;   // false: the bell alone
};

constexpr FaultReport kReports[] = {
    {TextFault::ReadOnly, Msg::ReadOnly, true},
    {TextFault::OutOfMemory, Msg::OutOfMemory, false},
    {TextFault::NotInserted, Msg::TextNotInserted, false},
    {TextFault::NotOverwritten, Msg::TextNotOverwritten, false},
    {TextFault::InsertBug, Msg::BugLinsert, false},
    {TextFault::BufferRunning, Msg::BufferRunning, false},
    {TextFault::BufferDisplayed, Msg::BufferDisplayed, false},
    {TextFault::EncodingRefused, Msg::EncodingRefused, false},
    {TextFault::NotInCodePage, Msg::NotInCodePage, true},
    {TextFault::NotEncoded, Msg::NotInCodePage, true, false},
};

} // namespace

void report_text_faults()
{
    if (!text_faults_pending())
        return;
    for (const TextFaultRecord& r : take_text_faults()) {
        for (const FaultReport& report : kReports) {
            if (report.fault != r.fault)
                continue;
            if (report.bell)
                ring_bell();
            if (!report.says)
                break;
            // Either text alone leads to the form with texts: an empty first goes in as an empty
            // string, an empty second as a null pointer.
            if (r.first.empty() && r.second.empty())
                message_say(report.message);
            else
                message_say_texts(report.message, r.first.c_str(),
                                  r.second.empty() ? nullptr : r.second.c_str());
            break;
        }
    }
}
