#pragma once
#include <optional>
#include <string>

#include "base/status.h"
#include "support/editor_fixture.h"

// An editor that has run the shipped start-up file with OVRELWRITE_FONT set
// as the host sets it (the variable is restored afterwards).
class ShippedStartup : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;
    Status run_with_font(const char* font);

private:
    std::optional<std::string> saved_;
};

// Amharic written as UTF-8, in code-page bytes.
std::string cp(const char* utf8);
