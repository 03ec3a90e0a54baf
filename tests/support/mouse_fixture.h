#pragma once
#include "support/editor_fixture.h"

// With a mouse driver present (two buttons) and Ethiopic input off.
class MouseEditorTest : public LatinEditorTest {
protected:
    void SetUp() override
    {
        host.set_mouse(true, 0xFFFF, 2);
        LatinEditorTest::SetUp();
    }

    // Presses a button at one cell and releases it at another.
    void drag(const char* press, int row0, int col0, const char* release, int row1, int col1)
    {
        mouse_at(row0, col0);
        type(press);
        mouse_at(row1, col1);
        type(release);
    }
};
