#include "eds/EDSDesktop.h"

#include "eds/DesktopInterface.h"
#include "eds/EDSCursor.h"
#include "eds/EDSImageHelpers.h"
#include "eds/EDSScreenGrabberImage.h"
#include "eds/VirtualDisplaySetup.h"
#include "eds/VirtualMonitorStreams.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <screen/screen.h>
#include <windows/windows.h>

#include <QPainter>

#include <cstring>

namespace {
const QString kDefaultDesktop = QStringLiteral("Default");
const QString kLockDesktop = QStringLiteral("Winlogon");
} // namespace

std::unique_ptr<platform::windows::ChangeWatch> edscommon::Desktop::mfWatchChanges(const QRect& rect)
{
    (void)rect;
    return nullptr;
}

EDSDesktop::EDSDesktop()
    : EDSDesktop(platform::screen::make_screen(), edscommon::virtualdisplaysetup::virtualMonitorStreams())
{
}

EDSDesktop::EDSDesktop(std::unique_ptr<platform::screen::Screen> screen,
                       std::shared_ptr<edscommon::VirtualMonitorStreams> virtualMonitors)
    : mvScreen(screen ? std::move(screen) : platform::screen::make_screen()),
      mvVirtualMonitors(std::move(virtualMonitors))
{
}

// The monitors the screen shows, in desktop coordinates.
static QList<QRect> monitorGeometries(platform::screen::Screen& screen)
{
    QList<QRect> out;
    for (const auto& monitor : screen.monitors())
        out.append(monitor.geometry);
    return out;
}

EDSDesktop::~EDSDesktop() = default;

bool EDSDesktop::mfGrabScreen(const QRect& rect, bool captureAlphaBlending, EDSScreenGrabberImage* image, bool)
{
    return mfGrabScreenRect(rect, captureAlphaBlending, image);
}

bool EDSDesktop::mfGrabScreenRect(const QRect& rect, bool captureAlphaBlending, EDSScreenGrabberImage* image)
{
    bool valid = false;
    return mfGrabScreenUsingGDI(rect, captureAlphaBlending, nullptr, &valid, image);
}

bool EDSDesktop::mfGrabScreenRectShared(const QRect& rect, bool captureAlphaBlending, EDSScreenGrabberImage* image)
{
    if (image && rect.isValid() && !(mvVirtualMonitors && !mvVirtualMonitors->names().empty())) {
        platform::screen::Screen::SharedGrab shared = mvScreen->grabShared(rect);
        if (shared.pixels) {
            image->borrow(shared.pixels, rect.width(), rect.height(), static_cast<uint32_t>(shared.strideBytes),
                          QImage::Format_RGB32, std::move(shared.keeper));
            return true;
        }
    }
    return mfGrabScreenRect(rect, captureAlphaBlending, image);
}

namespace {

class DesktopChangeWatch : public platform::windows::ChangeWatch {
public:
    DesktopChangeWatch(std::unique_ptr<platform::windows::ChangeWatch> screen,
                       std::shared_ptr<edscommon::VirtualMonitorStreams> virtualMonitors)
        : mvScreen(std::move(screen)), mvVirtualMonitors(std::move(virtualMonitors))
    {
    }
    Wait waitForChange(int timeoutMs) override
    {
        if (mvVirtualMonitors && !mvVirtualMonitors->names().empty())
            return Wait::Changed;
        return mvScreen->waitForChange(timeoutMs);
    }
    void wake() override { mvScreen->wake(); }

private:
    std::unique_ptr<platform::windows::ChangeWatch> mvScreen;
    std::shared_ptr<edscommon::VirtualMonitorStreams> mvVirtualMonitors;
};

} // namespace

std::unique_ptr<platform::windows::ChangeWatch> EDSDesktop::mfWatchChanges(const QRect& rect)
{
    auto screen = mvScreen->watchChanges(rect);
    if (!screen)
        return nullptr;
    return std::make_unique<DesktopChangeWatch>(std::move(screen), mvVirtualMonitors);
}

bool EDSDesktop::mfGrabScreenUsingGDI(const QRect& rect, bool, QRegion*, bool*, EDSScreenGrabberImage* image)
{
    if (!image || !image->mpSetProperties(rect.width(), rect.height(), QImage::Format_RGB32))
        return false;
    using VirtualGrab = edscommon::VirtualMonitorStreams::Grab;
    VirtualGrab virtualGrab = VirtualGrab::NotVirtual;
    if (rect.isValid() && mvVirtualMonitors && !mvVirtualMonitors->names().empty())
        virtualGrab = mvVirtualMonitors->grab(rect, monitorGeometries(*mvScreen), image->data());
    if (virtualGrab == VirtualGrab::Copied)
        return true;
    if (virtualGrab == VirtualGrab::NotVirtual && rect.isValid() && mvScreen->grab(rect, image->data()))
        return true;
    // A screen that cannot be copied is not a failed grab: the receivers get a black picture.
    if (image->width() <= 0 || image->height() <= 0)
        return true;
    std::memset(image->data(), 0, image->byteSize());
    QImage canvas(image->data(), image->width(), image->height(), static_cast<int>(image->bytesPerLine()),
                  QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y) // opaque black, as a screen copy would give
        for (int x = 0; x < canvas.width(); ++x)
            reinterpret_cast<QRgb*>(canvas.scanLine(y))[x] = qRgb(0, 0, 0);
    QPainter painter(&canvas);
    painter.drawText(QRect(0, 0, image->width() - 1, image->height() - 1), 0x84,
                     QStringLiteral("Unable to capture desktop"));
    return true;
}

bool EDSDesktop::mfIsOnInputDesktop()
{
    return mfGetThreadDesktopName() == mfGetInputDesktopName();
}

bool EDSDesktop::mpSwitchToInputDesktop(QString* errorText)
{
    if (mfIsOnInputDesktop())
        return true;
    // A lock screen owns the input; this process cannot move onto it.
    if (errorText)
        *errorText = QStringLiteral("SetThreadDesktop to switch thread desktop to input desktop has failed. The error "
                                    "reported by Windows is <<%1>>.")
                         .arg(QStringLiteral("the session is locked"));
    return false;
}

QString EDSDesktop::mfGetThreadDesktopName()
{
    return kDefaultDesktop;
}

QString EDSDesktop::mfGetInputDesktopName()
{
    return mvScreen->isLocked() ? kLockDesktop : kDefaultDesktop;
}

bool EDSDesktop::mfIsScreenSaverRunning()
{
    return mvScreen->screenSaverActive();
}

bool EDSDesktop::mfGetCursorPosition(int* x, int* y, int* cursorHandle)
{
    int px = 0, py = 0, handle = 0;
    if (!mvScreen->cursorPosition(&px, &py, &handle)) {
        LOL_ERROR << "Could not retrieve cursor position.";
        return false;
    }
    *x = px;
    *y = py;
    *cursorHandle = handle;
    return true;
}

bool EDSDesktop::mfGetCursor(int cursorHandle, EDSCursor* cursor)
{
    platform::screen::CursorImage shape;
    if (!cursor || !mvScreen->cursorImage(cursorHandle, &shape) || shape.width <= 0 || shape.height <= 0) {
        LOL_ERROR << "GetIconInfo returned 0 in mfGetCursor.";
        return false;
    }
    cursor->mvHotSpotX = shape.hotX;
    cursor->mvHotSpotY = shape.hotY;
    cursor->mvVisible = true;
    cursor->mvHandle = cursorHandle;

    QImage premultiplied(shape.width, shape.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < shape.height; ++y)
        std::memcpy(premultiplied.scanLine(y), &shape.argb[static_cast<size_t>(y) * shape.width],
                    static_cast<size_t>(shape.width) * 4);
    QImage colour = premultiplied.convertToFormat(QImage::Format_ARGB32);
    // AND mask from the alpha: white where the screen shows through, black under the cursor.
    QImage mask(shape.width, shape.height, QImage::Format_RGB888);
    for (int y = 0; y < shape.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(colour.constScanLine(y));
        uchar* m = mask.scanLine(y);
        for (int x = 0; x < shape.width; ++x)
            std::memset(m + 3 * x, qAlpha(row[x]) == 0 ? 255 : 0, 3);
    }
    cursor->mvAndMask = mask;
    if (!hasAlphaContent(colour)) {
        setAlphaChannel(colour, 255);
        cursor->mvXorImage = colour.copy();
    } else {
        cursor->mvColorImage = colour.copy();
    }
    return true;
}

bool EDSDesktop::mfDrawCursor(EDSScreenGrabberImage* frame)
{
    if (!frame || !frame->data() || frame->format() != QImage::Format_RGB32 || frame->width() <= 0
        || frame->height() <= 0)
        return false;
    int x = 0, y = 0, handle = 0;
    EDSCursor cursor;
    if (!mfGetCursorPosition(&x, &y, &handle) || handle == 0 || !mfGetCursor(handle, &cursor) || !cursor.mvVisible)
        return false;
    x -= cursor.mvHotSpotX;
    y -= cursor.mvHotSpotY;
    QImage canvas(frame->data(), frame->width(), frame->height(), static_cast<int>(frame->bytesPerLine()),
                  QImage::Format_RGB32);
    QPainter painter(&canvas);
    // White AND-mask pixels are where the screen shows through: transparent in both images.
    for (const QImage* layer : {&cursor.mvAndMask, &cursor.mvColorImage}) {
        if (layer->isNull())
            continue;
        QImage masked = layer->convertToFormat(QImage::Format_ARGB32);
        applyMaskToAlpha(masked, cursor.mvAndMask);
        painter.drawImage(x, y, masked);
    }
    if (!cursor.mvXorImage.isNull()) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawImage(x, y, cursor.mvXorImage.convertToFormat(QImage::Format_ARGB32));
    }
    return true;
}

bool EDSDesktop::mpSetMonitorPower(bool on)
{
    // Windows also lowers the process's shutdown priority before switching off; nothing here
    // corresponds to it.
    if (on) {
        if (!mvScreen->setPowerOffActive(false))
            LOL_WARNING << "[EDSDesktop::mpSetMonitorPower] Could not stop the idle power-off.";
        const bool switched = mvScreen->forceMonitorPower(true);
        if (!switched)
            LOL_ERROR << "[EDSDesktop::mpSetMonitorPower] Could not power the monitors on.";
        return switched;
    }
    if (!mvScreen->setPowerOffTimeout(100))
        LOL_WARNING << "[EDSDesktop::mpSetMonitorPower] Could not set the idle power-off time-out.";
    if (!mvScreen->setPowerOffActive(true))
        LOL_WARNING << "[EDSDesktop::mpSetMonitorPower] Could not start the idle power-off.";
    const bool switched = mvScreen->forceMonitorPower(false);
    if (!switched)
        LOL_ERROR << "[EDSDesktop::mpSetMonitorPower] Could not power the monitors off.";
    return switched;
}

bool EDSDesktop::mpBlockInput(bool block)
{
    return mvScreen->blockInput(block);
}

bool EDSDesktop::mfGrabScreenHelper(bool aCaptureAlphaBlending, bool aEmbedMouse, EDSScreenGrabberImage* apImage)
{
    if (!apImage)
        return false;
    apImage->mpStampCaptureTime();
    return mfGrabScreen(edscommon::desktopinterface::getPrimaryScreenGeometry(), aCaptureAlphaBlending, apImage,
                        aEmbedMouse);
}
