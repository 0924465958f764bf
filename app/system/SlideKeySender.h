#pragma once

#include <memory>

namespace edsserver {
class KeyboardMouseControl;
}

namespace client {

// Turns the Base Unit's (or a Button's) next/previous slide requests into a Right or Left arrow
// press and release for the foreground window, through the keyboard and mouse control. One
// process-wide object (instance), made on first use. GUI thread.
class SlideKeySender {
public:
    static SlideKeySender& instance();

    // Through a control from edsserver::factory::createKeyboardMouseControl.
    SlideKeySender();
    explicit SlideKeySender(std::unique_ptr<edsserver::KeyboardMouseControl> keyboard);
    ~SlideKeySender();
    SlideKeySender(const SlideKeySender&) = delete;
    SlideKeySender& operator=(const SlideKeySender&) = delete;

    void showNextSlide();
    void showPreviousSlide();
    // Replaces the control the keys go through (the process-wide object keeps the one it was made
    // with until then).
    void setKeyboard(std::unique_ptr<edsserver::KeyboardMouseControl> keyboard);

private:
    void tap(int qtKey);
    std::unique_ptr<edsserver::KeyboardMouseControl> m_keyboard;
};

} // namespace client
