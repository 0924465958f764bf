#pragma once

// A Ruz4 Uzeriv for the connection tests: the dongle manager's factories replaced by a control link
// into the in-process Button (a real device sync over it) and a data link the test makes (a scripted
// byte connection, or a real one such as the network comms stack's TCP connection).
#include "InProcessButton.h"
#include "button/gen4/ControlConnectionFactory.h"

#include <bg4ctl/keyvalueblob.h>
#include <bg4ctl/notifications.h>
#include <osa/osa.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace gen4test {

// The control link's top layer: what the device sync sends reaches the in-process Button.
struct FakeControl : buttongen4stack::Connection {
    explicit FakeControl(buttongen4peer::InProcessButton& b) : button(b) {}
    ~FakeControl() override
    {
        button.detach();
        if (listener)
            listener->receiveStopped(); // the real stack reports its own teardown as a stop
    }
    bool start(std::unique_ptr<buttongen4stack::ConnectionListener> l) override
    {
        listener = std::move(l);
        started = true;
        return true;
    }
    bool sendBuffer(const uint8_t* data, int64_t size) override
    {
        if (!started)
            return false;
        if (button.silent)
            return true; // a Button that never answers
        bg4ctl_iodevice_handleDriverDataReceived(button.device(), data, uint32_t(size), osaWaitForever);
        return true;
    }
    void disconnect() override {}
    int64_t getMaxBufferSize() override { return 4096; }
    bool isConnected() override { return started; }

    buttongen4peer::InProcessButton& button;
    std::unique_ptr<buttongen4stack::ConnectionListener> listener;
    std::atomic<bool> started{false};
};

// A data link that is up while the shared flag says so.
struct ScriptedDataLink : commsstack::LowerLayersConnection {
    explicit ScriptedDataLink(std::shared_ptr<std::atomic<bool>> up) : up(std::move(up)) {}
    bool send(const uint8_t*, int64_t) override { return *up; }
    int64_t blockSize() override { return 0; }
    void setDataReceivedCallback(DataReceived) override {}
    bool isConnected() override { return *up; }
    void close() override {}
    std::shared_ptr<std::atomic<bool>> up;
};

// Installs the factories for its lifetime.
struct Gen4Rig {
    Gen4Rig()
    {
        saved = donglecontroller::controlConnectionFactory();
        auto& f = donglecontroller::controlConnectionFactory();
        f.controlConnection = [this](const std::string&) -> std::unique_ptr<buttongen4stack::Connection> {
            if (!buttonPresent)
                return nullptr;
            auto c = std::make_unique<FakeControl>(button);
            control = c.get();
            return c;
        };
        f.controlProtocol = [this](std::shared_ptr<bg4ctl::ButtonListener> l)
            -> std::unique_ptr<bg4ctl::ButtonGen4DeviceSync> {
            auto sync = bg4ctl::createButtonGen4DeviceSync({5, std::chrono::milliseconds(timeoutMs)}, std::move(l));
            button.attach(*sync);
            return sync;
        };
        f.baseUnitConnection = [this]() -> std::unique_ptr<commsstack::LowerLayersConnection> {
            ++dataLinksMade;
            if (makeDataLink)
                return makeDataLink();
            return std::make_unique<ScriptedDataLink>(dataLinkUp);
        };
    }
    ~Gen4Rig() { donglecontroller::controlConnectionFactory() = saved; }

    // An error report from the Button with the given properties, through the real device sync.
    void sendReport(const std::vector<std::pair<std::string, std::string>>& properties)
    {
        std::vector<uint8_t> storage(1024);
        bg4ctl_keyvalueblob_helper_t* h = bg4ctl_keyvalueblob_init(storage.data(), uint32_t(storage.size()));
        bg4ctl_keyvalueblob_add_uint32_entry(h, 1, 1); // an error report
        bg4ctl_keyvalueblob_add_uint32_entry(h, 2, uint32_t(properties.size()));
        uint16_t key = 10;
        for (const auto& p : properties) {
            bg4ctl_keyvalueblob_add_string_entry(h, key, p.first.c_str());
            bg4ctl_keyvalueblob_add_string_entry(h, uint16_t(key + 1), p.second.c_str());
            key = uint16_t(key + 2);
        }
        bg4ctl_notifications_sendEventReport(bg4ctl_getNotifications(button.context()), button.device(),
                                             bg4ctl_keyvalueblob_retrieve_handle(h), 1000);
    }

    buttongen4peer::InProcessButton button;
    donglecontroller::ControlConnectionFactory saved;
    bool buttonPresent = true;
    FakeControl* control = nullptr; // the last control link made (owned by the dongle manager)
    int timeoutMs = 10000;
    std::shared_ptr<std::atomic<bool>> dataLinkUp = std::make_shared<std::atomic<bool>>(true);
    std::function<std::unique_ptr<commsstack::LowerLayersConnection>()> makeDataLink;
    std::atomic<int> dataLinksMade{0};
};

} // namespace gen4test
