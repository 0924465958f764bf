#pragma once

#include <functional>

namespace client {

// Turns the Base Unit's (or a Button's) next/previous slide requests into a Right or Left arrow
// press and release for the foreground window. Process-wide. Key injection belongs to the capture
// subsystem; until it is wired here the presses go to the injector that was set, and are counted.
// GUI thread.
class SlideKeySender {
public:
    enum class Key { Right, Left };
    using Injector = std::function<void(Key)>;

    static SlideKeySender& instance();

    void showNextSlide();
    void showPreviousSlide();
    void setInjector(Injector injector) { m_injector = std::move(injector); }
    int nextCount() const { return m_next; }
    int previousCount() const { return m_previous; }

private:
    SlideKeySender() = default;
    Injector m_injector;
    int m_next = 0;
    int m_previous = 0;
};

} // namespace client
