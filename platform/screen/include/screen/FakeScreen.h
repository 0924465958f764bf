#pragma once

#include "screen/screen.h"

#include <QImage>

#include <atomic>
#include <memory>
#include <mutex>

namespace platform::screen {

// What a test scripts; shared between the test and every FakeScreen made over it.
struct FakeScreenState {
    std::mutex mutex;
    QImage picture;          // the desktop, RGB32; grabs outside it fail
    int cursorX = 0, cursorY = 0;
    int cursorHandle = 0;    // 0: hidden
    CursorImage cursor;
    bool locked = false;
    bool screenSaver = false;
    bool blockRefused = false;
    bool inputBlocked = false;
    QList<Monitor> monitors;
    std::atomic<int> grabs{0};
};

class FakeScreen : public Screen {
public:
    explicit FakeScreen(std::shared_ptr<FakeScreenState> state);

    bool grab(const QRect& rect, uint8_t* dst) override;
    bool cursorPosition(int* x, int* y, int* handle) override;
    bool cursorImage(int handle, CursorImage* image) override;
    bool isLocked() override;
    bool screenSaverActive() override;
    bool blockInput(bool block) override;
    QList<Monitor> monitors() override;

private:
    std::shared_ptr<FakeScreenState> m_state;
};

} // namespace platform::screen
