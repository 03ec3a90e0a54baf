#pragma once
#include <gtest/gtest.h>

// The whole editor for the file tests: the shared fixture with its fake
// host when it is there, else a fresh editor opened without a terminal
// (keys cannot be typed then).
#if __has_include("support/editor_fixture.h")
#include "support/editor_fixture.h"

constexpr bool kCanType = true;
using FilesEditorTest = EditorTest;
#else
#include <string>
#include <string_view>

#include "command/command_loop.h"
#include "editor_state.h"

constexpr bool kCanType = false;

class FilesEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        editor_reset();
        (void)editor_open(0, nullptr);
    }
    void TearDown() override { editor_reset(); }
    void type(std::string_view) {}
    struct {
        std::string row_text(int) const { return {}; }
        bool starved() const { return false; }
    } host;
};
#endif
