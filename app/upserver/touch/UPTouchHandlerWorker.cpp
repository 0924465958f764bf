/*
 * Builds the chain that a touch runs through and chooses where it starts. m_firstProcessor points
 * to the desktop mapping, the window mapping or directly to the long-touch processor; both
 * mappings lead into the same long-touch processor, then come the tap processor and m_mouse.
 * setContentSource() and desktopConfigChanged() only change the entry point and the rectangles,
 * while gesture state stays in the later processors.
 */
#include "upserver/touch/UPTouchHandlerWorker.h"

#include "upserver/touch/TimerQt.h"

#include "content_source/DisplayHelper.h"
#include "eds/DesktopInterface.h"
#include "eds/KeyboardMouseControl.h"

#include <QTime>

#include <lol/lol.h>

// Defined here because the unique_ptr's deleter needs the complete KeyboardMouseControl, which the
// header only declares.
UPTouchHandlerWorker::PlatformSpecificMouseEventProcessor::~PlatformSpecificMouseEventProcessor() = default;

void UPTouchHandlerWorker::PlatformSpecificMouseEventProcessor::process(lptouch::MouseEvent& event)
{
    if (!m_control)
        m_control = edsserver::factory::createKeyboardMouseControl();
    m_control->sendVirtualDesktopMouseEvent(event.leftButton, event.rightButton, event.x, event.y, event.doubleClick);
}

UPTouchHandlerWorker::UPTouchHandlerWorker(lptouch::LongTouchProcessor::TimerFactory makeTimer, Clock clock,
                                           lptouch::WindowRectangleProcessor::VirtualDesktop virtualDesktop)
    : QObject(nullptr),
      m_clock(clock ? std::move(clock) : [] {
          const QTime now = QTime::currentTime();
          return now.isValid() ? static_cast<uint32_t>(now.msecsSinceStartOfDay()) : 0u;
      }),
      m_longTouch(makeTimer ? makeTimer : [](lpabstraction::Timer::Handler* handler) {
          return std::unique_ptr<lpabstraction::Timer>(new lpconcretion::TimerQt(handler));
      }),
      m_windowRectangle(std::move(virtualDesktop))
{
    // A queued call copies its arguments through Qt's meta-type system, so sendTouchParams()
    // cannot be queued before this has run.
    qRegisterMetaType<QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> > >(
        "QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams>>");
    m_extendedDesktop.setNext(&m_longTouch);
    m_windowRectangle.setNext(&m_longTouch);
    m_longTouch.setNext(&m_doubleClick);
    m_longTouch.setMouseProcessor(&m_mouse);
    m_doubleClick.setNext(&m_mouse);
    // Gives m_firstProcessor its first value; processTouchParams() uses the pointer without
    // checking it.
    configureForDesktop();
}

UPTouchHandlerWorker::~UPTouchHandlerWorker() = default;

void UPTouchHandlerWorker::sendTouchParams(QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> > touchInfo)
{
    if (!touchInfo)
        return;
    // The event loop does not run between the touches of one batch, so a QTimer's long-touch
    // time-out cannot come in the middle of it.
    for (const auto& params : *touchInfo)
        processTouchParams(params);
}

void UPTouchHandlerWorker::processTouchParams(const unifiedprotocol::TouchNotificationParams& params)
{
    lptouch::TouchEvent event;
    // Every touch counts as the same finger, so the id comparisons in the tap processor match.
    event.id = 0;
    event.x = params.x;
    event.y = params.y;
    // Taken when the touch is processed, so the touches of one batch lie almost at the same time,
    // however far apart the finger made them.
    event.time = m_clock();
    const int state = static_cast<int>(params.touchState);
    if (state >= 0 && state <= 3) {
        event.type = state;
    } else {
        LOL_ERROR << "[UPTouchHandlerWorker::processTouchParams] unknown touchstate " << state;
        event.type = lptouch::TouchEvent::Cancel;
    }
    m_firstProcessor->process(event);
}

void UPTouchHandlerWorker::setContentSource(int64_t id, bool isDesktop)
{
    m_windowShared = id != 0 && !isDesktop;
    if (id == 0) {
        m_displayId = 0;
        configureForDesktop();
    } else if (isDesktop) {
        m_displayId = static_cast<int32_t>(id);
        configureForDisplay(m_displayId);
    } else {
        // With 0 here desktopConfigChanged() takes the whole-desktop path. The window mapping
        // keeps the picture size of the last configure call.
        m_displayId = 0;
        m_windowRectangle.setWindow(static_cast<uint64_t>(id));
        m_firstProcessor = &m_windowRectangle;
    }
}

// A shared window keeps its own mapping: the new displays only change the desktop's rectangles.
void UPTouchHandlerWorker::desktopConfigChanged()
{
    if (m_displayId != 0)
        configureForDisplay(m_displayId);
    else
        configureForDesktop();
    // Both calls above point m_firstProcessor at the desktop path, so the window mapping has to be
    // put back after them.
    if (m_windowShared)
        m_firstProcessor = &m_windowRectangle;
}

void UPTouchHandlerWorker::configureForDesktop()
{
    const EDSDesktopConfiguration config = edscommon::desktopinterface::getDesktopConfiguration();
    QRect desktop, display;
    for (const EDSScreenInfo& screen : config.screens) {
        // Uniting with an empty QRect gives the other rectangle, so the first screen starts the
        // desktop. Screens left of or above the origin extend it to negative coordinates.
        desktop = desktop.united(screen.geometry);
        if (config.capturedId != 0 && screen.id == config.capturedId)
            display = screen.geometry;
    }
    m_extendedDesktop.setRects(desktop, display);
    // With one screen the picture already covers the desktop and positions need no mapping. With
    // several screens and none captured, display is empty and the mapping drops the touches. The
    // cast gives both branches one pointer type.
    m_firstProcessor = config.screens.size() == 1 ? static_cast<lptouch::Processor<lptouch::TouchEvent&>*>(&m_longTouch)
                                                  : &m_extendedDesktop;
    if (config.capturedScreen)
        m_windowRectangle.setPictureSize(config.capturedScreen->geometry.width(), config.capturedScreen->geometry.height());
}

void UPTouchHandlerWorker::configureForDisplay(int32_t id)
{
    const auto desktops = content_source::helper::getDesktopList();
    QRect desktop, display;
    for (const auto& [desktopId, info] : desktops) {
        const QRect rect(info.x, info.y, info.width, info.height);
        desktop = desktop.united(rect);
        // An id that is not in the list leaves display empty and the picture size as it was.
        if (desktopId == static_cast<int64_t>(id)) {
            display = rect;
            m_windowRectangle.setPictureSize(info.width, info.height);
        }
    }
    m_extendedDesktop.setRects(desktop, display);
    m_firstProcessor = desktops.size() == 1 ? static_cast<lptouch::Processor<lptouch::TouchEvent&>*>(&m_longTouch)
                                            : &m_extendedDesktop;
}
