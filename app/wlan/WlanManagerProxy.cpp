/*
 * Keeps two routes, one per manager, each with a WlanManagerEventListener of its own. Starting or
 * stopping the mock swaps which listener's signals are wired to the proxy's, while the real
 * manager stays alive and keeps its listener. m_mutex guards the choice of manager and is held for
 * the length of a forwarded call. It is not recursive, so code that runs synchronously inside such
 * a call must not call the proxy again.
 */
#include "wlan/WlanManagerProxy.h"

#include "wlan/NullWlanManager.h"
#include "wlan/WlanManagerEventListener.h"

#include <lol/lol.h>

namespace client {

// The null test comes before the move, so m_realManager is set from here until the destructor.
// active(), scan, reconnectAutoProfile and disconnect dereference it without a check.
WlanManagerProxy::WlanManagerProxy(std::shared_ptr<wlan::IWlanManager> realManager)
    : m_realManager(realManager ? std::move(realManager) : std::make_shared<NullWlanManager>()),
      m_realListener(std::make_shared<WlanManagerEventListener>())
{
    // Queued connections copy their arguments through the meta-type system, which looks types up
    // by the names written in the signal declarations. Without these two registrations, events
    // emitted on worker threads could not be queued.
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<wlan::WiFiResultCode>("wlan::WiFiResultCode");
    m_realManager->setEventListener(m_realListener);
    connectListener(m_realListener.get());
}

WlanManagerProxy::~WlanManagerProxy()
{
    // The mock waits for its tasks; the real manager's tasks find no listener once it is released
    // (its destructor waits for them when this proxy held the last reference).
    m_mockManager.reset();
    // These resets run before the members are destroyed, so rearranging the fields in the header
    // does not change the order.
    m_mockListener.reset();
    m_realListener.reset();
    m_realManager.reset();
}

// Connects signal to signal. Calling it twice for one listener without disconnectListener in
// between would emit each event twice. A new event needs a line here but none in
// disconnectListener.
void WlanManagerProxy::connectListener(WlanManagerEventListener* listener)
{
    using L = WlanManagerEventListener;
    QObject::connect(listener, &L::sgScanComplete, this, &WlanManagerProxy::sgScanComplete);
    QObject::connect(listener, &L::sgScanFailed, this, &WlanManagerProxy::sgScanFailed);
    QObject::connect(listener, &L::sgConnectComplete, this, &WlanManagerProxy::sgConnectComplete);
    QObject::connect(listener, &L::sgConnectFailed, this, &WlanManagerProxy::sgConnectFailed);
    QObject::connect(listener, &L::sgConnectionChanged, this, &WlanManagerProxy::sgConnectionChanged);
    QObject::connect(listener, &L::sgDisconnected, this, &WlanManagerProxy::sgDisconnected);
}

void WlanManagerProxy::disconnectListener(WlanManagerEventListener* listener)
{
    // The null signal and null method are wildcards: every connection from this listener to the
    // proxy goes, and the listener's connections to other receivers stay.
    QObject::disconnect(listener, nullptr, this, nullptr);
}

// The reference holds only while the caller keeps m_mutex, because startMockWiFi and stopMockWiFi
// destroy the mock under that lock.
wlan::IWlanManager& WlanManagerProxy::active()
{
    return m_mockManager ? static_cast<wlan::IWlanManager&>(*m_mockManager) : *m_realManager;
}

// May be called while a mock is running: the old one is replaced, and networks given to it through
// setCachedNetworks are not carried over.
void WlanManagerProxy::startMockWiFi()
{
    LOL_DEBUG << "[WlanManagerProxy::startMockWiFi]";
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mockManager.reset(); // a previous mock goes first, with its tasks
    // stopMockWiFi leaves the old listener in place, so this can be set even when no mock was
    // running.
    if (m_mockListener)
        disconnectListener(m_mockListener.get());
    m_mockManager = std::make_unique<NullWlanManager>();
    m_mockListener = std::make_shared<WlanManagerEventListener>();
    m_mockManager->setEventListener(m_mockListener);
    // The real manager still receives scan, reconnectAutoProfile and disconnect from now on, but
    // its events are no longer passed on until stopMockWiFi.
    disconnectListener(m_realListener.get());
    connectListener(m_mockListener.get());
}

void WlanManagerProxy::stopMockWiFi()
{
    LOL_DEBUG << "[WlanManagerProxy::stopMockWiFi]";
    std::lock_guard<std::mutex> lock(m_mutex);
    // Without this return, a stop with no mock running would connect the real listener a second
    // time, and each real event would go out twice.
    if (!m_mockManager)
        return;
    // The mock goes while its listener is still connected, so what its last tasks emit is passed
    // on.
    m_mockManager.reset();
    disconnectListener(m_mockListener.get());
    connectListener(m_realListener.get());
}

void WlanManagerProxy::setCachedNetworks(std::vector<wlan::Network> networks)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mockManager)
        m_mockManager->setCachedNetworks(networks);
}

// Applies to the manager active at the moment of the call. A later startMockWiFi gives the new
// mock the proxy's own listener, not this one.
void WlanManagerProxy::setEventListener(std::shared_ptr<EventListener> listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    active().setEventListener(std::move(listener));
}

const int& WlanManagerProxy::currentInterfaceId()
{
    // A copy per calling thread, taken under the mutex: the caller reads it after the mutex is gone.
    thread_local int current = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The next call on the same thread overwrites this variable, even through another proxy, so a
    // caller comparing two readings must copy the first.
    current = active().currentInterfaceId();
    return current;
}

std::vector<wlan::Interface> WlanManagerProxy::interfaces()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return active().interfaces();
}

wlan::Network WlanManagerProxy::currentNetwork(int aInterfaceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return active().currentNetwork(aInterfaceId);
}

bool WlanManagerProxy::hasProfile(const std::string& profileName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return active().hasProfile(profileName);
}

std::string WlanManagerProxy::gatewayAddress(int aInterfaceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return active().gatewayAddress(aInterfaceId);
}

std::string WlanManagerProxy::dhcpServerAddress(int aInterfaceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return active().dhcpServerAddress(aInterfaceId);
}

std::string WlanManagerProxy::dnsServerAddress(int aInterfaceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return active().dnsServerAddress(aInterfaceId);
}

wlan::NetworkAddresses WlanManagerProxy::networkAddresses(int aInterfaceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return active().networkAddresses(aInterfaceId);
}

void WlanManagerProxy::scan(int aInterfaceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mockManager)
        m_mockManager->scan(aInterfaceId);
    m_realManager->scan(aInterfaceId);
}

std::vector<wlan::Network> WlanManagerProxy::networks(int aInterfaceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return active().networks(aInterfaceId);
}

// Unlike disconnect, a join goes to one manager: while the mock runs, the real one gets no
// request.
bool WlanManagerProxy::connect(int aInterfaceId, const std::string& ssid, const std::string& key,
                               const std::string& authentication, const std::string& encryption,
                               const std::string& keyType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return active().connect(aInterfaceId, ssid, key, authentication, encryption, keyType);
}

void WlanManagerProxy::reconnectAutoProfile(int aInterfaceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mockManager)
        m_mockManager->reconnectAutoProfile(aInterfaceId);
    m_realManager->reconnectAutoProfile(aInterfaceId);
}

bool WlanManagerProxy::connectWithProfile(int aInterfaceId, const std::string& ssid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return active().connectWithProfile(aInterfaceId, ssid);
}

void WlanManagerProxy::disconnect(int aInterfaceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mockManager)
        m_mockManager->disconnect(aInterfaceId);
    m_realManager->disconnect(aInterfaceId);
}

} // namespace client
