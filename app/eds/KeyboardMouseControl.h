#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <memory>

namespace edsserver {

// The one place where the client injects local keyboard and mouse input. Each user (the touch
// handler, the slide keys, the extended desktop's control thread) makes its own instance through
// factory::createKeyboardMouseControl and uses it on the thread that owns it.
class KeyboardMouseControl {
public:
    virtual ~KeyboardMouseControl() = default;
    // The failure text of the last operation; empty when it had none.
    virtual QString lastError() const = 0;
    // One press (pressed true) or release of a Qt key with the character it produces. False only for
    // a key the control cannot send.
    virtual bool sendKeyEvent(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool pressed) = 0;
    virtual bool simulateKeyCombination(const QString& name) = 0;
    // Buttons and a position in pixels of an area of width x height.
    virtual bool sendMouseEvent(bool left, bool middle, bool right, unsigned x, unsigned y, int wheel, int width,
                                int height) = 0;
    // Buttons and a position normalised to 0..65535 over the whole virtual desktop; a changed button
    // state gives its press or release. The last flag is not used.
    virtual bool sendVirtualDesktopMouseEvent(bool left, bool right, int x, int y, bool mark) = 0;
    virtual bool blockInput() = 0;
    virtual bool unblockInput() = 0;
};

namespace factory {
using CreateKeyboardMouseControl = std::function<std::unique_ptr<KeyboardMouseControl>()>;
// A new control from the current creator (by default an EDSKeyboardMouseControl over the system's
// input). Throws std::bad_function_call when the creator is empty.
std::unique_ptr<KeyboardMouseControl> createKeyboardMouseControl();

namespace testing {
// Swaps the creator (tests install recording controls); call while no creation runs.
void setCreateKeyboardMouseControlFunction(CreateKeyboardMouseControl create);
void resetCreateKeyboardMouseControlFunction();
} // namespace testing
} // namespace factory

} // namespace edsserver
