#include "platform/input_timing.h"

void InputTiming::read(std::string_view bytes, int64_t now_ms)
{
    // Read this late, the bytes came after the Esc's time had run out; a
    // paste goes on whatever the gap, so none of it turns into keys.
    if (decoder_.has_prefix() && !decoder_.in_paste() && now_ms - last_read_ >= ESCAPE_DELAY_MS)
        decoder_.flush();
    decoder_.feed(bytes);
    last_read_ = now_ms;
}

void InputTiming::quiet(int64_t now_ms)
{
    if (waiting() && now_ms - last_read_ >= limit())
        decoder_.flush();
}

int InputTiming::wait_limit(int64_t now_ms) const
{
    if (!waiting())
        return -1;
    int64_t left = limit() - (now_ms - last_read_);
    return left > 0 ? static_cast<int>(left) : 0;
}
