/*
 * Records what the monitor asks of the Wi-Fi layer and lets a test decide what comes back. A scan
 * request only joins a log; no outcome follows until the test calls completeScan or failScan. A
 * test therefore stores a network list with setNetworks first and completes the scan afterwards.
 * One mutex guards the log, the lists and the listener.
 */
#pragma once

// The Wi-Fi layer under the proxy, as the monitor's tests drive it: two interfaces, a network
// list per interface, every scan request recorded with its time, and scan outcomes reported
// through the listener from a worker thread (joined before the call returns).
#include "wlan/IWlanManager.h"

#include <QElapsedTimer>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

class ScanningWlanManager : public wlan::IWlanManager {
public:
    ScanningWlanManager() { m_clock.start(); }

    struct ScanRequest {
        int interfaceId;
        // Milliseconds since construction, on the same clock as elapsedMs(), so the two can be
        // subtracted.
        qint64 atMs;
    };
    std::vector<ScanRequest> scans() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_scans;
    }
    int scanCount(int interfaceId) const
    {
        int n = 0;
        // Walks a copy taken under the lock, so new requests cannot disturb the count. Requests
        // for 0, 1, 0 give 2 for interface 0.
        for (const ScanRequest& s : scans())
            n += s.interfaceId == interfaceId ? 1 : 0;
        return n;
    }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    void setNetworks(int interfaceId, std::vector<wlan::Network> networks)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_networks[interfaceId] = std::move(networks);
    }
    void completeScan(int interfaceId)
    {
        raise([interfaceId](EventListener& l) { l.onScanComplete(interfaceId); });
    }
    void failScan(int interfaceId, const std::string& reason)
    {
        raise([interfaceId, reason](EventListener& l) { l.onScanFailed(interfaceId, reason); });
    }

    void setEventListener(std::shared_ptr<EventListener> listener) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Held weakly: the caller must keep the listener alive, and outcomes are dropped once it
        // is gone.
        m_listener = listener;
    }
    const int& currentInterfaceId() override { return m_current; }
    std::vector<wlan::Interface> interfaces() override { return {{0, "Wi-Fi 0"}, {1, "Wi-Fi 1"}}; }
    wlan::Network currentNetwork(int) override { return {}; }
    bool hasProfile(const std::string&) override { return false; }
    std::string gatewayAddress(int) override { return {}; }
    std::string dhcpServerAddress(int) override { return {}; }
    std::string dnsServerAddress(int) override { return {}; }
    wlan::NetworkAddresses networkAddresses(int) override { return {}; }
    void scan(int interfaceId) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_scans.push_back({interfaceId, m_clock.elapsed()});
    }
    std::vector<wlan::Network> networks(int interfaceId) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An interface without a list gets an empty one inserted here, so even this read needs the
        // lock.
        return m_networks[interfaceId];
    }
    bool connect(int, const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override
    {
        return false;
    }
    void reconnectAutoProfile(int) override {}
    bool connectWithProfile(int, const std::string&) override { return false; }
    void disconnect(int) override {}

private:
    template <typename Event>
    void raise(Event event)
    {
        // The lock covers only the fetch. A listener may call scan() or networks() from its
        // callback, and these take the same non-recursive mutex. The shared pointer keeps the
        // listener alive meanwhile.
        std::shared_ptr<EventListener> listener;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            listener = m_listener.lock();
        }
        if (listener)
            std::thread([&] { event(*listener); }).join();
    }

    const int m_current = 0;
    QElapsedTimer m_clock;
    mutable std::mutex m_mutex;
    std::vector<ScanRequest> m_scans;
    std::map<int, std::vector<wlan::Network>> m_networks;
    std::weak_ptr<EventListener> m_listener;
};
