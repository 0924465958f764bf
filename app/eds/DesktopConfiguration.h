#pragma once

#include "eds/EDSDesktopConfiguration.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class ExtendedDesktopDriverInterface;

// The display picture and its changes behind the desktop-interface table: the configuration built
// from the display layer's paths (or its device list on older systems), the extended desktop made
// natively or through a virtual display driver, the stored state and the captured screen. All state
// is process-wide under one recursive lock, the desktop lock; every entry holds it throughout. The
// display layer is content_source::helper's.
namespace edscommon::desktopconfig {

struct Environment {
    // Makes an extended-desktop driver by name (default: ExtendedDesktopDriverInterface::create).
    std::function<std::shared_ptr<ExtendedDesktopDriverInterface>(const std::string&)> createDriver;
    // The waits between extension attempts (default: a real sleep).
    std::function<void(std::chrono::milliseconds)> sleep;
};

// Replaces what the desktop layer uses and forgets every state it kept (start-up and tests).
void setEnvironment(Environment environment);

// Entries of the function table.
EDSDesktopConfiguration getDesktopConfiguration();
void updateDesktopConfiguration();
void logDesktopConfiguration();
QRect getScreenGeometry(int index);
QRect getPrimaryScreenGeometry();
int getPrimaryScreenNumber();
void storeDesktopState();
void restoreDesktopState();
bool requestExtendedDesktop(EDSExtDesktopRequest request);
void setExtendedDesktopSize(QSize size);

// Operations the two halves share; each takes the desktop lock.
bool loadDisplayConfigFunctions();
bool isExtendedDesktopDriverAvailable();
bool loadExtendedDesktopDriver();
bool refreshDesktopConfiguration();
void logDisplayConfigError(const QString& context, const QString& function, int32_t code);
void dumpDesktopConfiguration(const EDSDesktopConfiguration& config);
bool GenerateConfig(EDSDesktopConfiguration& config);
void assignScreenPositions(EDSDesktopConfiguration& config);
bool extendDesktop();
bool SetResolution(int32_t id, int32_t width, int32_t height);
void chooseResolution(int32_t id);
bool removeVirtualMonitors();

// The number a display device name carries: its trailing digits when it has the system's form
// ("\\.\DISPLAY12" gives 12), else `position` (X11 names).
int32_t screenNumberOf(const std::string& deviceName, int32_t position);

} // namespace edscommon::desktopconfig
