#pragma once

// Method and member names of the "protocol" namespace.

namespace unifiedprotocol {
namespace protocolnames {

constexpr const char* METHOD_CONNECT = "protocol.connect";
constexpr const char* METHOD_DISCONNECT = "protocol.disconnect";

constexpr const char* CORRELATION_ID = "correlationID";
constexpr const char* GUID = "guid";
constexpr const char* OS = "os";
constexpr const char* PRODUCT_NAME = "productName";
constexpr const char* PRODUCT_RANGE = "productRange";
constexpr const char* PRODUCT_VERSION = "productVersion";
constexpr const char* SESSION_ID = "sessionID";
constexpr const char* SUPPORTED_PROTOCOLS = "supportedProtocols";
constexpr const char* TIME = "time";
constexpr const char* USER_NAME = "userName";
constexpr const char* USE_FOR_MEDIA = "useForMedia";
constexpr const char* VENDOR = "vendor";

} // namespace protocolnames
} // namespace unifiedprotocol
