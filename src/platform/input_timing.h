#pragma once
#include <cstdint>
#include <string_view>

#include "platform/key_decoder.h"

// When the terminal's bytes were read, for the one thing the decoder cannot
// settle alone: whether a lone Esc (or an unfinished sequence) is complete.
// The host stamps each read, and each look that found nothing, with its
// clock; so keys read late, while the editor was busy, are decided as they
// would have been with the editor waiting for them:
// - a look that finds the terminal quiet for the Esc delay after the Esc
//   was read makes it the Esc key, as a wait that runs its time does;
// - bytes read that long after the Esc follow it as keys of their own;
//   they do not make an Alt key with it;
// - bytes of one read came together, as a terminal sends an Alt key.
// A bracketed paste ends only after a look found the terminal quiet for
// the paste silence: bytes read late go on with it.
class InputTiming {
public:
    static constexpr int ESCAPE_DELAY_MS = 40;    // a lone Esc is the Esc key after this
    static constexpr int PASTE_SILENCE_MS = 1000; // an unterminated paste ends after this

    explicit InputTiming(KeyDecoder& decoder) : decoder_(decoder) {}

    // Bytes read from the terminal at now_ms.
    void read(std::string_view bytes, int64_t now_ms);
    // The terminal was looked at, at now_ms, and had sent nothing more.
    void quiet(int64_t now_ms);
    // How long a wait for input may last before the decoder must be told
    // that nothing came; -1 when it waits on nothing.
    int wait_limit(int64_t now_ms) const;

private:
    bool waiting() const { return decoder_.has_prefix() || decoder_.in_paste(); }
    int limit() const { return decoder_.in_paste() ? PASTE_SILENCE_MS : ESCAPE_DELAY_MS; }

    KeyDecoder& decoder_;
    int64_t last_read_ = 0;  // when the bytes the decoder waits on were read
};
