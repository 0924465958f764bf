#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Iv3DDKApi;

// One virtual display driver that can add a monitor to extend the desktop.
class ExtendedDesktopDriverInterface {
public:
    virtual ~ExtendedDesktopDriverInterface() = default;
    virtual bool loadDriver() = 0;
    virtual bool createExtendedDesktop(const std::pair<int, int>& mainResolution,
                                       const std::vector<std::pair<int, int>>& fallbackResolutions) = 0;
    virtual void removeExtendedDesktop() = 0;

    // "IDDCx" or "WDDM" (exact); any other name throws std::invalid_argument("Invalid driver name").
    static std::shared_ptr<ExtendedDesktopDriverInterface> create(const std::string& name);
};

// The indirect-display driver through the service API (the process-wide one unless given).
class ExtendedDesktopDriverIDDCx : public ExtendedDesktopDriverInterface {
public:
    explicit ExtendedDesktopDriverIDDCx(Iv3DDKApi* (*apiGet)() = nullptr);
    bool loadDriver() override;
    bool createExtendedDesktop(const std::pair<int, int>& mainResolution,
                               const std::vector<std::pair<int, int>>& fallbackResolutions) override;
    void removeExtendedDesktop() override;

private:
    Iv3DDKApi* (*m_apiGet)();
    Iv3DDKApi* m_api = nullptr;
    bool m_initialized = false;
};

class DNSDeviceControl;

// The hook display driver through its control device "\\.\v3IDUHookCtrlTolvi".
class ExtendedDesktopDriverWDDM : public ExtendedDesktopDriverInterface {
public:
    // Adapters asked at most when looking for the active one.
    static constexpr unsigned kMaxAdapters = 16;

    ExtendedDesktopDriverWDDM();
    ~ExtendedDesktopDriverWDDM() override;
    bool loadDriver() override;
    bool createExtendedDesktop(const std::pair<int, int>& mainResolution,
                               const std::vector<std::pair<int, int>>& fallbackResolutions) override;
    // A monitor plugged through the hook driver stays until the system removes it.
    void removeExtendedDesktop() override {}

private:
    std::unique_ptr<DNSDeviceControl> m_device;
};
