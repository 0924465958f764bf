#pragma once

// The three layer factories. Each returns an owned layer, or null when it could not be made (the
// child given is then destroyed with the failed layer); an empty logger is a new NullLogger.
#include "buttongen4stack/Connection.h"
#include "buttongen4stack/Logger.h"
#include "buttongen4stack/UsbConfig.h"
#include "buttongen4stack/connections/TLSConnection.h"

#include <memory>
#include <string>

namespace buttongen4stack {

namespace connections {
struct SimpleUsbInterface;
}

// The first HID interface of the Button with the ids and usages (control: usage page 0x81, usage
// 0x83; data pump: 0x81, 0x82), or one by device path; null when none opens or it has no input.
std::unique_ptr<Connection> createHIDConnection(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage,
                                                std::shared_ptr<Logger> logger);
std::unique_ptr<Connection> createHIDConnection(const std::string& devicePath, int32_t first, int32_t second,
                                                std::shared_ptr<Logger> logger);
std::unique_ptr<Connection> createHIDConnection(const std::string& devicePath, std::shared_ptr<Logger> logger);
std::unique_ptr<Connection> createHIDConnection(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage);
std::unique_ptr<Connection> createHIDConnection(const std::string& devicePath, int32_t first, int32_t second);
std::unique_ptr<Connection> createHIDConnection(const std::string& devicePath);

std::unique_ptr<Connection> createSimpleUsbConnection(const UsbConfig& config, std::unique_ptr<Connection> child,
                                                      std::shared_ptr<Logger> logger);
// With another implementation of the library's operation table (tests).
std::unique_ptr<Connection> createSimpleUsbConnection(const UsbConfig& config, std::unique_ptr<Connection> child,
                                                      std::shared_ptr<Logger> logger,
                                                      const connections::SimpleUsbInterface& interface);

std::unique_ptr<Connection> createTLSConnection(const connections::TLSConnection::Credentials& credentials,
                                                std::unique_ptr<Connection> child, std::shared_ptr<Logger> logger);

} // namespace buttongen4stack
