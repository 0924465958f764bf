#pragma once

// The Wi-Fi service over the NetworkManager and wpa_supplicant stand-ins of a private bus: one
// device wlan0 (and wlan1), an open handle and a registration that records every notification
// with the thread it came on.
#include <wifistandins/WifiStandIns.h>
#include <wlanservice/NetworkManagerWlanService.h>

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace nmtest {

using namespace wlanservice;

// Short, so that a scan that never ends is reported within the test.
constexpr int kScanDeadlineMs = 1500;

struct Seen {
    std::uint32_t code = 0;
    Guid guid;
    std::string ssid;
    std::u16string profile;
    std::uint32_t reason = 0;     // connection notifications
    std::uint32_t dataReason = 0; // a scan failure's payload
    std::thread::id thread;
};

class NmFixture : public ::testing::Test {
protected:
    explicit NmFixture(std::vector<std::string> denySend = {}) : standins(denySend) {}

    void SetUp() override
    {
        ASSERT_TRUE(standins.ready()) << standins.error();
        ASSERT_TRUE(standins.device("wlan0", "02:00:00:00:00:01")) << standins.error();
        ASSERT_TRUE(standins.device("wlan1", "02:00:00:00:00:02", "Second radio")) << standins.error();
        std::string why;
        service = NetworkManagerWlanService::create(standins.address(), why, kScanDeadlineMs);
        ASSERT_TRUE(service) << why;
        std::uint32_t negotiated = 0;
        ASSERT_EQ(service->openHandle(2, negotiated, handle), kSuccess);
        ASSERT_EQ(service->registerNotification(handle, kSourceAll, true, &NmFixture::record, this), kSuccess);
        std::vector<InterfaceRecord> records;
        ASSERT_EQ(service->enumInterfaces(handle, records), kSuccess);
        ASSERT_EQ(records.size(), 2u);
        wlan0 = records[0].guid;
        wlan1 = records[1].guid;
    }
    void TearDown() override
    {
        if (service && handle)
            service->closeHandle(handle);
        service.reset();
    }

    static void record(const Notification& n, void* context)
    {
        auto* self = static_cast<NmFixture*>(context);
        Seen seen;
        seen.code = n.code;
        seen.guid = n.interfaceGuid;
        seen.ssid = ssidBytes(n.connection.ssid);
        seen.profile = n.connection.profileName;
        seen.reason = n.connection.reasonCode;
        for (size_t i = 0; i < 4 && i < n.data.size(); ++i)
            seen.dataReason |= std::uint32_t(n.data[i]) << (8 * i);
        seen.thread = std::this_thread::get_id();
        std::lock_guard<std::mutex> lock(self->mutex);
        self->seen.push_back(seen);
        self->changed.notify_all();
    }

    // The first notification with the code after position `from`, within the deadline.
    bool waitFor(std::uint32_t code, Seen* out = nullptr, size_t* from = nullptr, int timeoutMs = 20000)
    {
        std::unique_lock<std::mutex> lock(mutex);
        size_t start = from ? *from : 0;
        const bool found = changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            for (size_t i = start; i < seen.size(); ++i)
                if (seen[i].code == code)
                    return true;
            return false;
        });
        if (!found)
            return false;
        for (size_t i = start; i < seen.size(); ++i) {
            if (seen[i].code == code) {
                if (out)
                    *out = seen[i];
                if (from)
                    *from = i + 1;
                break;
            }
        }
        return true;
    }
    size_t mark()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen.size();
    }
    std::vector<Seen> since(size_t position)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::vector<Seen>(seen.begin() + long(std::min(position, seen.size())), seen.end());
    }

    wifistandins::WifiStandIns standins;
    std::shared_ptr<NetworkManagerWlanService> service;
    ClientHandle handle = 0;
    Guid wlan0, wlan1;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Seen> seen;
};

// A profile document as the WLAN manager writes it (open when key is empty).
inline std::u16string profileDocument(const std::string& name, const std::string& key,
                                      const std::string& authentication = "WPA2PSK",
                                      const std::string& mode = "manual")
{
    const QString n = QString::fromStdString(name).toHtmlEscaped();
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><WLANProfile "
                                 "xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\"><name>%1</name>"
                                 "<SSIDConfig><SSID><name>%1</name></SSID></SSIDConfig><connectionType>ESS</connectionType>"
                                 "<connectionMode>%2</connectionMode><MSM><security><authEncryption>")
                      .arg(n, QString::fromStdString(mode));
    if (key.empty()) {
        xml += QStringLiteral("<authentication>open</authentication><encryption>none</encryption><useOneX>false</useOneX>"
                              "</authEncryption></security></MSM></WLANProfile>");
    } else {
        xml += QStringLiteral("<authentication>%1</authentication><encryption>AES</encryption><useOneX>false</useOneX>"
                              "</authEncryption><sharedKey><keyType>passPhrase</keyType><protected>false</protected>"
                              "<keyMaterial>%2</keyMaterial></sharedKey></security></MSM></WLANProfile>")
                   .arg(QString::fromStdString(authentication), QString::fromStdString(key).toHtmlEscaped());
    }
    return xml.toStdU16String();
}

} // namespace nmtest
