// libFuzzer entry of the journal target.
#include "targets/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!fuzz_journal(data, size))
        __builtin_trap();
    return 0;
}
