/*
 * Abstract interface that lets callers control discovery and Wi-Fi scans and reach the resulting
 * list without depending on a concrete finder; the forward declarations below keep the list
 * model's and dump unit's headers out of it.
 */
#pragma once

#include <QtGlobal>

#include <memory>

class BaseunitListModel;
namespace SSLogger {
class SSUnit;
}

namespace client {

// The discovery front end as the client core uses it. GUI thread.
class IDeviceFinder {
public:
    // Virtual, so deleting a finder through this interface runs the implementation's destructor.
    virtual ~IDeviceFinder() = default;
    virtual void findBaseUnitFromWiFi() = 0;
    virtual void initialise() = 0;
    virtual void restartDiscovery() = 0;
    virtual void startDiscovery() = 0;
    virtual void stopDiscovery() = 0;
    virtual void resumeDiscovery() = 0;
    virtual void suspendDiscovery() = 0;
    virtual void startScan(qint64 intervalSeconds) = 0;
    virtual void stopScan() = 0;
    virtual void clearAll() = 0;
    virtual std::shared_ptr<BaseunitListModel> baseunitListModel() = 0;
    virtual bool dumpState(SSLogger::SSUnit* unit) = 0;
};

} // namespace client
