#pragma once

#include <map>
#include <memory>
#include <string>

namespace donglecontroller {

// What a Button tells about itself. The text getters return what the last refresh read (empty for
// an entry the Button did not supply). Any thread.
class DongleInfo {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The Button sent an error report (key-value pairs).
        virtual void onErrorReportReceived(const std::map<std::string, std::string>& properties) = 0;
    };

    virtual ~DongleInfo() = default;
    // Held weakly: a listener that is gone is not called; a new one replaces the previous one.
    virtual void setListener(std::weak_ptr<Listener> listener) = 0;
    // 0 unknown, 1 paired, 2 not paired.
    virtual int getPairingState() = 0;
    virtual std::string getMacAddress() = 0;
    virtual std::string getVersionNumber() = 0;
    virtual std::string getSerialNumber() = 0;
    virtual std::string getConnectionInfoEntry4() = 0;
    virtual std::string getMeetingRoomName() = 0;
    // Reads the manufacturing and connection information again.
    virtual void refresh() = 0;
    virtual void logManufacturingInfo() = 0;
    virtual void logConnectionInfo() = 0;
};

} // namespace donglecontroller
