#pragma once

#include "button/link/IUsbLayer.h"

#include <functional>
#include <memory>

// The process-wide table through which the connection client obtains its USB device object. The
// default factory makes an HIDApiUsbLayer. Written only during start-up.
class Functions {
public:
    using UsbLayerFactory =
        std::function<std::unique_ptr<IUsbLayer>(uint8_t deviceBus, uint8_t deviceAddress, const wchar_t* devicePath)>;

    // Calls the factory; an empty factory throws std::bad_function_call.
    static std::unique_ptr<IUsbLayer> createUsbLayer(uint8_t deviceBus, uint8_t deviceAddress, const wchar_t* devicePath);
    static void setUsbLayerFactory(UsbLayerFactory factory);
};
