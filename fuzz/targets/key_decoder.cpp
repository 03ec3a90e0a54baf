#include <string_view>

#include "fuzz_targets.h"
#include "platform/font_map.h"
#include "platform/input_queue.h"
#include "platform/key_decoder.h"

namespace {

// Report coordinates are clamped by the decoder, never wrapped.
constexpr int MAX_COORDINATE = 100000;

bool valid(const DecodedInput& d)
{
    if (!d.is_mouse)
        return true;
    // The buttons held, and in the byte above them a wheel step (1 down,
    // 0xFF up) or nothing.
    const int held = d.buttons & 0xFF;
    const int wheel = d.buttons >> MOUSE_WHEEL_SHIFT;
    return held <= 7 && (wheel == 0 || wheel == 1 || wheel == 0xFF) && d.column >= 0 &&
           d.row >= 0 && d.column <= MAX_COORDINATE && d.row <= MAX_COORDINATE;
}

} // namespace

bool fuzz_key_decoder(const uint8_t* data, size_t size)
{
    static const FontMap map = ethiopic_font_map();
    KeyDecoder decoder(map);
    // The first byte sets how the rest is cut into reads.
    size_t piece = size > 0 ? (data[0] % 16) + 1 : 1;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty())
        bytes.remove_prefix(1);
    size_t taken = 0;
    for (size_t at = 0; at < bytes.size(); at += piece) {
        decoder.feed(bytes.substr(at, piece));
        while (decoder.ready()) {
            if (!valid(decoder.take()))
                return false;
            ++taken;
        }
    }
    // The host's timer: twice, as a paste and an escape may both be open.
    for (int i = 0; i < 3; ++i) {
        decoder.flush();
        while (decoder.ready()) {
            if (!valid(decoder.take()))
                return false;
            ++taken;
        }
    }
    // Every byte gives at most a few events (a key, 0 and a scan code).
    return !decoder.has_prefix() && !decoder.in_paste() && taken <= 4 * size + 4;
}
