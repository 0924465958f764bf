#pragma once

#include "discovery/IDeviceFinder.h"

#include <QStringList>

#include <mutex>

namespace client {

// A device finder that discovers nothing by itself: it holds the list model that tests (and,
// until network discovery lands, the desktop copy) fill, and records every call in order.
class FakeDeviceFinder : public IDeviceFinder {
public:
    FakeDeviceFinder();
    void findBaseUnitFromWiFi() override { record("findBaseUnitFromWiFi"); }
    void initialise() override { record("initialise"); }
    void restartDiscovery() override { record("restartDiscovery"); }
    void startDiscovery() override { record("startDiscovery"); }
    void stopDiscovery() override { record("stopDiscovery"); }
    void resumeDiscovery() override { record("resumeDiscovery"); }
    void suspendDiscovery() override { record("suspendDiscovery"); }
    void startScan(qint64 intervalSeconds) override;
    void stopScan() override { record("stopScan"); }
    void clearAll() override { record("clearAll"); }
    std::shared_ptr<BaseunitListModel> baseunitListModel() override { return m_model; }
    // Adds "items" (the number of Base Units listed); true.
    bool dumpState(SSLogger::SSUnit* unit) override;

    QStringList calls() const;
    QStringList takeCalls();

private:
    void record(const char* call);

    std::shared_ptr<BaseunitListModel> m_model;
    mutable std::mutex m_mutex;
    QStringList m_calls;
};

} // namespace client
