#include "button/link/Functions.h"

#include "button/link/HIDApiUsbLayer.h"

namespace {
Functions::UsbLayerFactory& factory()
{
    static Functions::UsbLayerFactory current = [](uint8_t bus, uint8_t address, const wchar_t* path) {
        return std::unique_ptr<IUsbLayer>(new HIDApiUsbLayer(bus, address, path));
    };
    return current;
}
} // namespace

std::unique_ptr<IUsbLayer> Functions::createUsbLayer(uint8_t deviceBus, uint8_t deviceAddress, const wchar_t* devicePath)
{
    return factory()(deviceBus, deviceAddress, devicePath);
}

void Functions::setUsbLayerFactory(UsbLayerFactory replacement)
{
    factory() = std::move(replacement);
}
