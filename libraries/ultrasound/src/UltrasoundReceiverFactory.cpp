#include "ultrasound/UltrasoundReceiverFactory.h"

#include "HelperProcess.h"
#include "UltrasoundImpl.h"
#include "ultrasound/EmptyUltrasoundImpl.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/WindowsHelpers.h>

#include <grpcpp/grpcpp.h>

#include <QString>

namespace ultrasound {

const char* const kHelperExecutableName = "SonicHandoff";

namespace factory {

std::uint16_t firstFreeHelperPort()
{
    for (const std::uint16_t port : kHelperPorts) {
        if (platform_utils::isLocalPortFree(port, false) && platform_utils::isLocalPortFree(port, true))
            return port;
    }
    return 0;
}

std::unique_ptr<UltrasoundReceiver> createUltrasoundReceiver(const std::string& executablePath)
{
    if (executablePath.empty())
        return std::make_unique<EmptyUltrasoundImpl>();
    return createUltrasoundReceiver(executablePath, firstFreeHelperPort());
}

std::unique_ptr<UltrasoundReceiver> createUltrasoundReceiver(const std::string& executablePath, std::uint16_t port)
{
    if (port == 0 || executablePath.empty())
        return std::make_unique<EmptyUltrasoundImpl>();
    // The program and its arguments go to the system as they are: no shell, no quoting.
    // The helper is this process's own child, so that it can always be ended and reaped by its id.
    std::unique_ptr<HelperProcess> helper = HelperProcess::start(executablePath, {"-p", std::to_string(port)});
    if (!helper) {
        LOL_ERROR << "[ultrasound::factory::createUltrasoundReceiver] Failed to start SonicHandoff!";
        return std::make_unique<EmptyUltrasoundImpl>();
    }
    LOL_INFO << QStringLiteral("[ultrasound::factory::createUltrasoundReceiver] start SonicHandoff at port: %1").arg(port);
    // The numeric loopback address and no proxy: the calls carry passcodes and must reach the
    // helper on this machine only.
    grpc::ChannelArguments channelArguments;
    channelArguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    const std::string target = "127.0.0.1:" + std::to_string(port);
    return std::make_unique<UltrasoundImpl>(
        grpc::CreateCustomChannel(target, grpc::InsecureChannelCredentials(), channelArguments), std::move(helper), port);
}

} // namespace factory
} // namespace ultrasound
