#include "button/gen4/ControlConnectionFactory.h"

#include "button/gen4/ButtonGen4StackLogger.h"
#include "button/gen4/DatapumpConnectionAdapter.h"
#include "button/link/ButtonIds.h"

#include <buttongen4stack/Factory.h>
#include <lol/lol.h>
#include <registry/RegistryKey.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace donglecontroller {
namespace {

constexpr int32_t kUsagePage = 0x81;
constexpr int32_t kControlUsage = 0x83;
constexpr int32_t kDatapumpUsage = 0x82;

std::shared_ptr<buttongen4stack::Logger> namedLogger(const char* name)
{
    return std::make_shared<ButtonGen4StackLoggerAdapter>(name);
}

// The whole file, or nothing; with userOnly, only a regular file of this user closed to others.
bool readFile(const std::string& path, bool userOnly, std::string& text)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok && userOnly && (info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)) {
        LOL_ERROR << "[donglecontroller::Gen4TlsIdentity] " << path
                  << " is open to other users; the key is not used";
        ok = false;
    }
    std::string content;
    char buffer[4096];
    ssize_t n = 0;
    while (ok && (n = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, size_t(n));
    ok = ok && n == 0;
    ::close(fd);
    if (ok)
        text = std::move(content);
    return ok;
}

} // namespace

ControlConnectionFactory& controlConnectionFactory()
{
    static ControlConnectionFactory factory{
        [](const std::string& caCertificate) {
            return DatapumpButtonConnectionClient::createControlConnectionToButton(caCertificate);
        },
        &DatapumpButtonConnectionClient::createControlProtocol,
        &createBaseunitConnection,
    };
    return factory;
}

Gen4TlsIdentity Gen4TlsIdentity::fromSettings()
{
    const registry::RegistryKey key(registry::Hive::CurrentUser,
                                    QStringLiteral("Software\\Velto\\Lumaportal Client\\Button"));
    return fromFiles(key.value(QStringLiteral("Gen4TlsCertificateFile")).toString().toStdString(),
                     key.value(QStringLiteral("Gen4TlsKeyFile")).toString().toStdString());
}

Gen4TlsIdentity Gen4TlsIdentity::fromFiles(const std::string& certificateFile, const std::string& keyFile)
{
    Gen4TlsIdentity identity;
    if (!certificateFile.empty() && !readFile(certificateFile, false, identity.certificate))
        LOL_ERROR << "[donglecontroller::Gen4TlsIdentity] the certificate " << certificateFile << " cannot be read";
    if (!keyFile.empty() && !readFile(keyFile, true, identity.privateKey))
        LOL_ERROR << "[donglecontroller::Gen4TlsIdentity] the key " << keyFile << " cannot be read";
    return identity;
}

std::unique_ptr<buttongen4stack::Connection>
DatapumpButtonConnectionClient::createControlConnectionToButton(const std::string& caCertificate)
{
    return createControlConnectionToButton(caCertificate, Gen4TlsIdentity::fromSettings());
}

std::unique_ptr<buttongen4stack::Connection>
DatapumpButtonConnectionClient::createControlConnectionToButton(const std::string& caCertificate,
                                                                const Gen4TlsIdentity& identity)
{
    const char* tag = "[donglecontroller::DatapumpButtonConnectionClient::createControlConnectionToButton]";
    const ButtonIds ids = buttonIds();
    auto hid = buttongen4stack::createHIDConnection(ids.vendorId, ids.gen4ProductId, kUsagePage, kControlUsage,
                                                    namedLogger("Button Gen4 Control Connection"));
    if (!hid) {
        LOL_ERROR << tag << ": failed to create hid connection";
        return nullptr;
    }
    auto usb = buttongen4stack::createSimpleUsbConnection(buttongen4stack::UsbConfig{false, 5, ""}, std::move(hid),
                                                          namedLogger("Dongle USB Connection"));
    if (!usb) {
        LOL_ERROR << tag << ": failed to create usb connection";
        return nullptr;
    }
    std::unique_ptr<buttongen4stack::Connection> tls;
    if (!caCertificate.empty()) {
        buttongen4stack::connections::TLSConnection::Credentials credentials;
        credentials.caCertificate = caCertificate;
        credentials.privateKey = identity.privateKey;
        credentials.certificate = identity.certificate;
        credentials.isClient = false;
        credentials.materialsAreFiles = false;
        credentials.handshakeTimeoutMs = 5000;
        tls = buttongen4stack::createTLSConnection(credentials, std::move(usb), namedLogger("Dongle TLS connection"));
    }
    if (!tls) {
        LOL_ERROR << tag << ": failed to create TLS connection";
        return nullptr; // the layers below go with usb
    }
    return tls;
}

std::unique_ptr<bg4ctl::ButtonGen4DeviceSync>
DatapumpButtonConnectionClient::createControlProtocol(std::shared_ptr<bg4ctl::ButtonListener> listener)
{
    const char* tag = "[donglecontroller::DatapumpButtonConnectionClient::createControlProtocol]";
    if (!listener) {
        LOL_ERROR << tag << ": no button listener provided";
        return nullptr;
    }
    auto sync = bg4ctl::createButtonGen4DeviceSync(bg4ctl::DeviceSyncConfig{5, std::chrono::milliseconds(5000)},
                                                   std::move(listener));
    if (!sync)
        LOL_ERROR << tag << ": failed to create button";
    return sync;
}

std::unique_ptr<commsstack::LowerLayersConnection> createBaseunitConnection()
{
    const ButtonIds ids = buttonIds();
    auto hid = buttongen4stack::createHIDConnection(ids.vendorId, ids.gen4ProductId, kUsagePage, kDatapumpUsage,
                                                    namedLogger("Button Gen4 datapump Connection"));
    if (!hid) {
        LOL_ERROR << "[donglecontroller::createBaseunitConnection]: failed to create hid connection";
        return std::make_unique<DatapumpConnectionAdapter>(nullptr);
    }
    auto usb = buttongen4stack::createSimpleUsbConnection(buttongen4stack::UsbConfig{false, 40, ""}, std::move(hid),
                                                          namedLogger("Baseunit USB connection"));
    if (!usb)
        LOL_ERROR << "[donglecontroller::createBaseunitConnection]: failed to create usb connection";
    return std::make_unique<DatapumpConnectionAdapter>(std::move(usb));
}

} // namespace donglecontroller
