#include "connection/BaseUnitConnectionVariants.h"
#include "connection/ClassicProtocol.h"
#include "connection/button/BaseUnitConnectionDongleGen4.h"
#include "connection/button/BaseUnitConnectionGen2And3.h"
#include "connection/button/USBChannel.h"
#include "connection/reflexia/ReflexiaProtocol.h"
#include "connection/network/UnifiedProtocol.h"
#include "upserver/AudioGrabberFactory.h"

#include <mutex>

namespace client {

namespace {
std::mutex& creatorsMutex()
{
    static std::mutex m;
    return m;
}
ButtonProtocolCreators& creatorsInPlace()
{
    static ButtonProtocolCreators c = defaultButtonProtocolCreators();
    return c;
}
} // namespace

ButtonProtocolCreators defaultButtonProtocolCreators()
{
    ButtonProtocolCreators c;
    c.unified = [](const ButtonProtocolRequest& r) -> std::shared_ptr<Protocol> {
        EDSUSBDongleConnection* dongle = r.dongleConnection;
        const bool gen4 = r.gen4Audio;
        upserver::AudioGrabberFactory audio = [dongle, gen4](EDSTimestampProvider* timestamps) {
            return upserver::grabber_factory::createAudioGrabber(dongle, gen4, timestamps);
        };
        return std::make_shared<UnifiedProtocol>(r.connectionClient, r.cryptoProvider, r.baseUnitAddress,
                                                 r.carriedByButton, r.settings, QByteArray(), std::move(audio));
    };
    c.classic = [](const ButtonProtocolRequest& r) -> std::shared_ptr<Protocol> {
        return std::make_shared<ClassicProtocol>(r.connectionClient, r.dongleConnection, r.settings.userName,
                                                 r.baseUnitAddress);
    };
    c.mirroring = [](const ButtonProtocolRequest& r) -> std::shared_ptr<Protocol> {
        EDSConnectionClient* link = r.connectionClient;
        ReflexiaProtocol::ChannelFactory channels = [link](const QString& target, int readTimeoutMs) {
            return std::unique_ptr<IOChannel>(new USBChannel(link, target, readTimeoutMs));
        };
        return std::make_shared<ReflexiaProtocol>(r.connectionClient, r.dongleConnection, r.settings.userName,
                                                  r.baseUnitAddress, std::move(channels));
    };
    return c;
}

void setButtonProtocolCreators(ButtonProtocolCreators creators)
{
    std::lock_guard<std::mutex> lock(creatorsMutex());
    if (!creators.classic && !creators.unified && !creators.mirroring)
        creators = defaultButtonProtocolCreators();
    creatorsInPlace() = std::move(creators);
}

ButtonProtocolCreators buttonProtocolCreators()
{
    std::lock_guard<std::mutex> lock(creatorsMutex());
    return creatorsInPlace();
}

void installButtonVariants()
{
    VariantFactory previous = variantFactory();
    setVariantFactory([previous](const VariantRequest& request) -> std::unique_ptr<BaseUnitConnectionMediator> {
        if (request.kind == VariantKind::Button)
            return std::make_unique<BaseUnitConnectionGen2And3>(request.listener, request.settings,
                                                                request.dongleListener, request.button,
                                                                buttonProtocolCreators());
        if (request.kind == VariantKind::ButtonGen4)
            return std::make_unique<BaseUnitConnectionDongleGen4>(request.listener, request.settings,
                                                                  request.dongleListener, buttonProtocolCreators());
        if (request.kind == VariantKind::Hybrid)
            return std::make_unique<BaseUnitConnectionGen2And3>(request.listener, request.settings, request.address,
                                                                request.port, buttonProtocolCreators());
        return previous ? previous(request) : nullptr;
    });
    setButtonFinder([] { return ::findConnectedButtons(); });
}

} // namespace client
