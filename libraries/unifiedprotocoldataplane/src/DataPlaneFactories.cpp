/*
 * Builds the client and server ends of the data plane, each with its own new encryption set and
 * with kDataPlaneBufferSize as buffer size, the same constant that limits input length in the
 * ciphers and authenticators.
 */
#include <unifiedprotocoldataplane/DataPlaneFactories.h>

#include "DataPlaneClientImpl.h"
#include "DataPlaneServerImpl.h"

#include <unifiedprotocoldataplane/EncryptionFactories.h>
#include <unifiedprotocoldataplane/SalsaEncryption.h>
#include <unifiedprotocoldataplane/VMACAuthentication.h>

namespace unifiedprotocoldataplane {

std::unique_ptr<DataPlaneClient> createDataPlaneClient(unifiedprotocol::Platform* platform)
{
    return std::make_unique<DataPlaneClientImpl>(platform, createEncryptionSet(), kDataPlaneBufferSize);
}

std::unique_ptr<DataPlaneServer> createDataPlaneServer(unifiedprotocol::Platform* platform)
{
    return std::make_unique<DataPlaneServerImpl>(platform, createEncryptionSet(), kDataPlaneBufferSize);
}

} // namespace unifiedprotocoldataplane
