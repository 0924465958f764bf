#pragma once

#include <memory>

namespace unifiedprotocol {
class Platform;
}

namespace unifiedprotocoldataplane {

class DataPlaneClient;
class DataPlaneServer;

// Both build a stream with two Salsa20 ciphers, two VMAC-AES authenticators and 1,048,576-byte buffers.
// The platform is not owned and must outlive the result.
std::unique_ptr<DataPlaneClient> createDataPlaneClient(unifiedprotocol::Platform* platform);
std::unique_ptr<DataPlaneServer> createDataPlaneServer(unifiedprotocol::Platform* platform);

} // namespace unifiedprotocoldataplane
