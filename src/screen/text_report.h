#pragma once

// The faults the text layer recorded (text/text_fault.h), reported by the
// code that called it: for each, oldest first, its message from one table,
// after the bell where the fault rings it. Nothing when none is pending.
void report_text_faults();

// A call of the text layer, reported: text_reported(line_insert(1, c)).
template <typename Result>
Result text_reported(Result result)
{
    report_text_faults();
    return result;
}
