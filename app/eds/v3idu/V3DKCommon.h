#pragma once

#include <cstdint>
#include <string>

// What every part of the v3IDU service-API client shares: the API type, the monitor-instance callbacks
// that the caller implements, the kit's registry values and the debug output.

enum V3DK_API_TYPE : int32_t { V3DK_API_TYPE_HOOK_DRIVER = 0, V3DK_API_TYPE_IDDCX_DRIVER = 1 };

// One virtual monitor as the caller of the service API sees it. Every callback runs on the monitor's
// frame-buffer thread; the thread deletes the instance when it ends (not when the plug failed).
class Iv3DDKApiDisplayMonitorInstance {
public:
    virtual ~Iv3DDKApiDisplayMonitorInstance() = default;
    virtual void OnMonitorExit() = 0;
    virtual bool OnMonitorVisibilityChanged(bool visible) = 0;
    // frame: 4 words (width, height and two words passed on); address valid only during the call;
    // dirty: left, top, right, bottom.
    virtual bool FrameBufferUpdate(const int32_t frame[4], int64_t address, int32_t pitch, int32_t zeroCopyLow,
                                   int32_t zeroCopyHigh, int32_t zeroCopySize, const int32_t* dirty, int32_t kind,
                                   const void* cursor) = 0;
    virtual bool CursorPositionSet(int32_t x, int32_t y, bool visible) = 0;
    virtual bool CursorShapeSet(const void* shape) = 0;
    virtual bool OnIdleTimeout() = 0;
    virtual bool OnFrameBufferInactive(int32_t value) = 0;
    virtual std::string MonitorIdentifierGet() = 0;
    virtual std::string DescriptionGet() = 0;
    virtual int32_t ValueGet() = 0;
    // The plug record (its memory stays the instance's, valid until the next call or its end) and an
    // optional EDID record.
    virtual bool GetMonitorDescription(void** plugRecord, int32_t* plugSize, void** edidRecord, int32_t* edidSize) = 0;
    virtual bool OptionSet(void* argument) = 0;
};

// Debug level bits.
enum : uint32_t {
    AL_ERROR = 1,
    AL_EVENT_BUFFER = 2,
    AL_TRACE = 4,
    AL_SWAPCHAIN = 8,
    AL_EVENT_COUNTERS = 16,
    AL_REQUEST = 32,
    AL_NOTIFICATION = 64,
    AL_ALL = 0xFFFFFFFFu,
};

// Writes "AL [pid:tid]:" and the formatted message to the client log at Debug when `level` shares a bit
// with the debug level ("DebugLevelAL", read once); with level 0 nothing is written.
void ALDebugPrint(uint32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
uint32_t ALDebugLevel();

// HKEY_LOCAL_MACHINE values of the kit.
extern const char* const kKeyService;      // "SYSTEM\CurrentControlSet\Services\dadaveverService"
extern const char* const kKeyHookDriver;   // "System\CurrentControlSet\Services\dadaveverHookKmode"
extern const char* const kKeyIddCxDriver;  // "SOFTWARE\Microsoft\Windows NT\...\ReflexiaVirtualDisplay"
extern const char* const kKeyEnum;         // "Software\darazarerara\v3IDU\Enum"

// Raises the calling thread to the time-critical class (the lowest real-time priority); a refusal of
// the system (no right to it) leaves it as it is.
void ALThreadTimeCriticalSet();

bool ALUtilRegistryValueGet(const std::string& subKey, const std::string& valueName, uint32_t& value);
// Writes "MonitorAssignment" (4 binary bytes) under the path.
bool DNSUtilRegistryValueSet(const std::string& keyPath, int32_t monitorIndex);
bool DNSUtilRegistryKeyDelete(const std::string& parentPath, const std::string& subKey);
// The monitor index last given to that monitor; 0 when it cannot be read.
int32_t MonitorAssignmentGet(const std::string& monitorIdentifier);
