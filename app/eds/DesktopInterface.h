#pragma once

#include "eds/EDSDesktopConfiguration.h"

#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

namespace edscommon {
class Desktop;

namespace desktopinterface {

// The process-wide table of desktop entry points. A default-constructed table holds the defaults
// (the X11 desktop and the RandR display picture). setFunctions is called before other threads use
// the table (a test, before anything starts); afterwards entries are only read.
struct Functions {
    Functions();

    std::function<std::unique_ptr<Desktop>()> createDesktop;
    std::function<EDSDesktopConfiguration()> getDesktopConfiguration;
    std::function<void()> updateDesktopConfiguration;
    std::function<QRect(int)> getScreenGeometry;
    std::function<QRect()> getPrimaryScreenGeometry;
    std::function<int()> getPrimaryScreenNumber;
    std::function<void()> logDesktopConfiguration;
    std::function<bool(EDSExtDesktopRequest)> requestExtendedDesktop;
    std::function<void()> storeDesktopState;
    std::function<void()> restoreDesktopState;
    std::function<void(QSize)> setExtendedDesktopSize;
};

// Replaces every entry of the global table. An empty entry makes its free function throw
// std::bad_function_call.
void setFunctions(const Functions& functions);

std::unique_ptr<Desktop> createDesktop();
EDSDesktopConfiguration getDesktopConfiguration();
void updateDesktopConfiguration();
QRect getScreenGeometry(int index);
QRect getPrimaryScreenGeometry();
int getPrimaryScreenNumber();
void logDesktopConfiguration();
bool requestExtendedDesktop(EDSExtDesktopRequest request);
void storeDesktopState();
void restoreDesktopState();
void setExtendedDesktopSize(QSize size);

} // namespace desktopinterface
} // namespace edscommon
