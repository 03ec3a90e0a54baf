#include "text/text_fault.h"

#include <utility>

#include "text/text_state.h"

namespace {

TextState& state() { return g_text; }

// Faults a caller never takes (it ignored a failure) stop piling up here.
constexpr std::size_t FAULTS_KEPT = 64;

} // namespace

Status text_fault(TextFault fault, std::string first, std::string second)
{
    auto& faults = state().faults;
    if (faults.size() >= FAULTS_KEPT)
        faults.erase(faults.begin());
    faults.push_back(TextFaultRecord{fault, std::move(first), std::move(second)});
    return FALSE;
}

std::vector<TextFaultRecord> take_text_faults() { return std::exchange(state().faults, {}); }

bool text_faults_pending() { return !state().faults.empty(); }
