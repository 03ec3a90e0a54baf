// libFuzzer entry of the key decoder target.
#include "targets/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!fuzz_key_decoder(data, size))
        __builtin_trap();
    return 0;
}
