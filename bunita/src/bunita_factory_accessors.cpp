#include <bunita/src/bunita_factory.h>

#include <bunita/src/bunita.h>
#include <bunita/src/connection/bunita_connection.h>
#include <bunita/src/peripheral/device_selector.h>
#include <bunita/src/processing/audio_system_abstraction.h>

#include <stdexcept>

namespace bunita {

BunitaInternalModelInterface& BunitaFactory::getInternalModelInterface()
{
    BunitaFactoryState& state = internal::factoryState();
    if (!state.bunita)
        throw std::runtime_error("Bunita Factory not initialized!");
    return *state.bunita;
}

BunitaConnectionInterface& BunitaFactory::getConnectionInterface()
{
    BunitaFactoryState& state = internal::factoryState();
    if (!state.connection)
        throw std::runtime_error("Bunita Factory not initialized!");
    return *state.connection;
}

BunitaPeripheralInterface& BunitaFactory::getPeripheralInterface()
{
    BunitaFactoryState& state = internal::factoryState();
    if (!state.deviceSelector)
        throw std::runtime_error("Bunita Factory not initialized!");
    return *state.deviceSelector;
}

std::vector<std::string> BunitaFactory::getAudioDeviceDescriptions()
{
    BunitaFactoryState& state = internal::factoryState();
    if (!state.audioSystem)
        throw std::runtime_error("Bunita Factory not initialized!");
    return state.audioSystem->listDevices();
}

} // namespace bunita
