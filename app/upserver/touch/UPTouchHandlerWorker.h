#pragma once

#include "upserver/TouchNotificationList.h"
#include "upserver/touch/ExtendedDesktopProcessor.h"
#include "upserver/touch/LongTouchProcessor.h"
#include "upserver/touch/TouchEventDoubleClickProcessor.h"
#include "upserver/touch/WindowRectangleProcessor.h"

#include <QObject>

#include <functional>
#include <memory>

namespace edsserver {
class KeyboardMouseControl;
}

// Turns the room display's touches into local mouse input, on the touch thread: the touches are
// mapped onto the virtual desktop through the shared display or window, a long touch becomes a right
// click, taps become left clicks and double clicks, and the result is injected as absolute mouse
// input on the virtual desktop. Everything here runs on the thread that made the worker.
class UPTouchHandlerWorker : public QObject {
    Q_OBJECT
public:
    // Milliseconds since midnight, the touch's time.
    using Clock = std::function<uint32_t()>;

    // Injects through a control of edsserver::factory::createKeyboardMouseControl, made at the first
    // mouse event (a session whose room display is never touched opens no input connection).
    class PlatformSpecificMouseEventProcessor : public lptouch::Processor<lptouch::MouseEvent&> {
    public:
        ~PlatformSpecificMouseEventProcessor() override;
        void process(lptouch::MouseEvent& event) override;

    private:
        std::unique_ptr<edsserver::KeyboardMouseControl> m_control;
    };

    // Empty arguments take the real ones (a QTimer, the local time, the primary screen's virtual
    // geometry).
    explicit UPTouchHandlerWorker(lptouch::LongTouchProcessor::TimerFactory makeTimer = {}, Clock clock = {},
                                  lptouch::WindowRectangleProcessor::VirtualDesktop virtualDesktop = {});
    ~UPTouchHandlerWorker() override;

    // id 0: the whole desktop; a desktop id: that display; otherwise the window of that handle.
    void setContentSource(int64_t id, bool isDesktop);

    // Read-outs for tests.
    const lptouch::ExtendedDesktopProcessor& extendedDesktopProcessor() const { return m_extendedDesktop; }
    const lptouch::WindowRectangleProcessor& windowRectangleProcessor() const { return m_windowRectangle; }
    bool startsWithLongTouch() const { return m_firstProcessor == &m_longTouch; }
    bool startsWithWindow() const { return m_firstProcessor == &m_windowRectangle; }
    lptouch::LongTouchProcessor& longTouchProcessor() { return m_longTouch; }

public slots:
    void sendTouchParams(QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> > touchInfo);
    void desktopConfigChanged();

private:
    void processTouchParams(const unifiedprotocol::TouchNotificationParams& params);
    void configureForDesktop();
    void configureForDisplay(int32_t id);

    Clock m_clock;
    lptouch::LongTouchProcessor m_longTouch;
    lptouch::TouchEventDoubleClickProcessor m_doubleClick;
    lptouch::ExtendedDesktopProcessor m_extendedDesktop;
    lptouch::WindowRectangleProcessor m_windowRectangle;
    int32_t m_displayId = 0;
    bool m_windowShared = false;
    PlatformSpecificMouseEventProcessor m_mouse;
    lptouch::Processor<lptouch::TouchEvent&>* m_firstProcessor = nullptr;
};
