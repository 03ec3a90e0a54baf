#pragma once
#include <cstdint>
#include <deque>

// One piece of input as the PC saw it: a keyboard byte (DOS function 07h)
// or a new state of the mouse (buttons, position in mouse units, shift keys).
struct InputItem {
    bool is_mouse;
    uint8_t byte;
    int buttons;
    int x;
    int y;
    uint8_t shift;
    bool pasted;
};

// The buttons of a mouse state; above them (bits 8-15, signed) the wheel's
// steps since the last report, up negative, as a wheel mouse driver gives
// them in BH.
constexpr int MOUSE_BUTTON_BITS = 0xFF;
constexpr int MOUSE_WHEEL_SHIFT = 8;

// What the mouse driver reports: the last state taken from the queue, or
// where the pointer was moved.
struct MouseReport {
    int buttons = 0;
    int x = 0;
    int y = 0;
};

// Keyboard bytes and mouse states in arrival order, so a click typed after
// a key is seen after it.
class InputQueue {
public:
    void push_byte(uint8_t b, bool pasted = false) { items_.push_back({false, b, 0, 0, 0, 0, pasted}); }
    void push_mouse(int buttons, int x, int y, uint8_t shift)
    {
        items_.push_back({true, 0, buttons, x, y, shift, false});
    }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    bool byte_first() const { return !items_.empty() && !items_.front().is_mouse; }
    bool mouse_first() const { return !items_.empty() && items_.front().is_mouse; }
    InputItem pop()
    {
        InputItem item = items_.front();
        items_.pop_front();
        return item;
    }
    void clear() { items_.clear(); }
    // The mouse's state for a poll: the next queued state when the mouse
    // comes first (its shift keys into shift), else the one seen before.
    void take_mouse(MouseReport& mouse, uint8_t& shift)
    {
        if (!mouse_first())
            return;
        InputItem item = pop();
        mouse = {item.buttons, item.x, item.y};
        shift = item.shift;
    }

private:
    std::deque<InputItem> items_;
};
