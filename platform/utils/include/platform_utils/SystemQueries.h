#pragma once

#include <QRect>
#include <QString>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Questions the client asks about the machine it runs on. None of them throws: a failed system
// call gives the neutral answer (empty text or list, 0, false, "Unknown" for maker and model).
// Any thread, except the OpenGL and screen queries (GUI thread, a QGuiApplication must exist).
namespace platform_utils {

// One sound driver: on Linux an ALSA card (provider = the card's driver, description = its long
// name, version = the ALSA version).
struct MediaDriver {
    QString provider;
    QString description;
    QString version;
};

// The product's own device drivers, recognised by their exact description; 0 = none of them.
enum ProductDeviceKind : int {
    NoProductDevice = 0,
    ConferenceBusEnumerator = 1,
    RoomSpeakerphone = 2,
    RoomCamera = 3,
    ButtonDevice = 4,
};

struct ProductDriverInfo {
    int kind = NoProductDevice;
    QString version;
    QString date;
};

enum SystemType : int { SystemTypeUnknown = 0, System32Bit = 1, System64Bit = 2 };
enum OutlookBitness : int { Outlook32 = 0, Outlook64 = 1, OutlookNotFound = 2 };

std::vector<MediaDriver> getMediaDriverList();
std::vector<MediaDriver> getMediaDriverList(const std::string& procRoot);
// The product's drivers do not exist on this platform: always empty.
std::map<int, ProductDriverInfo> getMediaDriverInfo();
ProductDeviceKind matchProductDevice(const QString& driverDescription);

// The 48-byte brand string of cpuid leaves 0x80000002..4, up to the first NUL, blanks kept.
QString getCpuBrandString();
// (maker, model) from DMI sys_vendor / product_name, computed once per process.
std::pair<QString, QString> getComputerSystemInfo();
// Uncached, below another /sys root (tests).
std::pair<QString, QString> readComputerSystemInfo(const std::string& sysRoot);
// Region of the user's country (the system locale's territory): "EMEA", "LATAM", ... or "".
QString getGeoInfo();

// The folder of the installer value "LastNativeAppPath" (a program path, "\\" or "/" separated).
QString getLastNativeAppPath();
int getWindowsBuildNumber();
QString getWindowsBuildNumberText();
// Pure form of the text rule: product version "10" with build >= 22000 reads "11".
QString windowsBuildNumberText(const QString& productVersion, int buildNumber);

std::string getOpenGLVersion();
bool isOpenGL21Available();
// The OpenGL renderer's name (GL_RENDERER), empty when no context can be made.
std::string getOpenGLRenderer();
// Whether that renderer is the processor drawing OpenGL (Mesa's llvmpipe, softpipe or swrast):
// every frame is rasterised by the CPU, so the window is cheaper drawn by Qt's own software
// renderer, which redraws only what changed.
bool isSoftwareOpenGLRenderer(const std::string& renderer);

OutlookBitness getOutlookBitness();
bool isOutlookConfigured();
bool isOfficeOutlookProfilePresent();
bool isMessagingProfilePresent();
bool isCalendarMultiAccountEnabled();
bool isVirtualAudioDriverEnabled();

long getCurrentProcessId();
// Decided once from uname: 64-bit machines give 2, 32-bit ones 1, anything else 0.
SystemType isWow64Process();
SystemType systemTypeOfMachine(const std::string& machine);
// The bounding rectangle of every screen of the virtual desktop, as the primary QScreen reports it
// (its virtual geometry); an empty rectangle without a GUI application or screen.
QRect getPrimaryScreenGeometry();
// Touches from the room display may drive the local pointer here.
bool isTouchInputSupported();

// Processes by the base name of their executable or of their argv[0], compared ignoring case; a
// trailing ".exe" of the asked name is ignored (executables carry none here). Ended processes that
// were not reaped yet do not count.
bool isProcessRunning(const QString& executableName);
bool isProcessRunning(const QString& executableName, const std::string& procRoot);

bool isScreenRecordingPermissionGranted();
bool isInputInjectionAllowed();
void prepareSoftButton();
void setDockIconVisible(bool visible);

// Registry reads through the registry layer. hive: "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
// Both views read the same store.
enum class RegistryView { View64, View32 };
QString readRegistryString(const QString& hive, const QString& keyPath, const QString& valueName, RegistryView view);
unsigned long readRegistryDword(const QString& hive, const QString& keyPath, const QString& valueName, RegistryView view);
bool registryKeyExists(const QString& hive, const QString& keyPath, RegistryView view);

} // namespace platform_utils

// Ends every process whose executable (or argv[0]) has this base name (ignoring case, and a
// trailing ".exe" of the asked name) and whose executable path (or argv[0]) ends with the name
// (case-sensitive) and contains "Lumaportal": only the product's own copies, and only in the
// caller's process namespace. SIGKILL; each one ended is logged at Warning with its path and process
// id.
void KillProcesses(const std::string& executableName);
void KillProcesses(const std::string& executableName, const std::string& procRoot);
