#pragma once
#include <filesystem>

#include "support/editor_fixture.h"

// For the commands that run child programs: a known shell (/bin/sh, no
// COMSPEC to win over it) and TMP in a fresh directory of the test's own,
// removed afterwards, so their temporary files can be counted and no test
// sees another's. Ethiopic input is off, so command lines stay as typed.
class ShellEditorTest : public LatinEditorTest {
protected:
    std::filesystem::path tmp;

    void SetUp() override;
    void TearDown() override;
    // Runs once tmp exists, before the editor starts.
    virtual void before_editor() {}
};
