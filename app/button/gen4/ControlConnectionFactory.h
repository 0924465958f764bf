#pragma once

#include <bg4ctl/ButtonGen4DeviceSync.h>
#include <buttongen4stack/Connection.h>
#include <commsstack/LowerLayersConnection.h>

#include <functional>
#include <memory>
#include <string>

namespace donglecontroller {

// The three factories the dongle manager builds a Ruz4 Uzeriv's links with. Filled with the
// defaults below at static initialisation; tests replace them. Calling an empty one raises
// std::bad_function_call.
struct ControlConnectionFactory {
    // (CA certificate text) -> the control link's top (TLS) layer, not started; null when a layer fails.
    std::function<std::unique_ptr<buttongen4stack::Connection>(const std::string&)> controlConnection;
    // -> the control protocol over the listener; null when it cannot be made.
    std::function<std::unique_ptr<bg4ctl::ButtonGen4DeviceSync>(std::shared_ptr<bg4ctl::ButtonListener>)>
        controlProtocol;
    // -> the data link as the data pump's byte connection (never null with the default).
    std::function<std::unique_ptr<commsstack::LowerLayersConnection>()> baseUnitConnection;
};

ControlConnectionFactory& controlConnectionFactory();

// Our side of the control link's TLS: a certificate and its key, PEM texts.
struct Gen4TlsIdentity {
    std::string certificate;
    std::string privateKey;

    // The files named by the user's settings "Gen4TlsCertificateFile" and "Gen4TlsKeyFile" (key
    // "Software\Velto\Lumaportal Client\Button"); empty texts when unset or unreadable.
    static Gen4TlsIdentity fromSettings();
    // The key file is read only when it is a regular file of this user that nobody else may read
    // or write; otherwise its text stays empty and an error line names the file (never its content).
    static Gen4TlsIdentity fromFiles(const std::string& certificateFile, const std::string& keyFile);
};

class DatapumpButtonConnectionClient {
public:
    // HID (usage page 0x81, usage 0x83), SimpleUSB {false, 5, ""}, TLS {CA text, our key and
    // certificate from the settings, server role, texts, 5000 ms}. An empty CA text fails at TLS.
    static std::unique_ptr<buttongen4stack::Connection> createControlConnectionToButton(const std::string& caCertificate);
    static std::unique_ptr<buttongen4stack::Connection> createControlConnectionToButton(const std::string& caCertificate,
                                                                                        const Gen4TlsIdentity& identity);
    // Device sync {5, 5000 ms} over the listener.
    static std::unique_ptr<bg4ctl::ButtonGen4DeviceSync> createControlProtocol(std::shared_ptr<bg4ctl::ButtonListener> listener);
};

// HID (usage page 0x81, usage 0x82) and SimpleUSB {false, 40, ""} under a DatapumpConnectionAdapter;
// the adapter stands over the null connection when a layer fails.
std::unique_ptr<commsstack::LowerLayersConnection> createBaseunitConnection();

} // namespace donglecontroller
