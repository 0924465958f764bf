#pragma once

#include "discovery/IDeviceFinder.h"

namespace client {

// The finder of a copy started from the Button: finds nothing. Every baseunitListModel call hands
// out a new, empty list.
class NullDeviceFinder : public IDeviceFinder {
public:
    NullDeviceFinder();
    void findBaseUnitFromWiFi() override {}
    void initialise() override {}
    void restartDiscovery() override {}
    void startDiscovery() override {}
    void stopDiscovery() override {}
    void resumeDiscovery() override {}
    void suspendDiscovery() override {}
    void startScan(qint64) override {}
    void stopScan() override {}
    void clearAll() override {}
    std::shared_ptr<BaseunitListModel> baseunitListModel() override;
    // Adds "deviceFinderType" (true); true.
    bool dumpState(SSLogger::SSUnit* unit) override;
};

} // namespace client
