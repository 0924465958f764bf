#pragma once

// The client's network road for an end-to-end test of the core: a fresh configuration folder, the
// TLS channel's resources and the network variant installed. The test's Base Unit peer trusts the
// test CA (testsupport::TrustedTestPki, made by the test where its case needs it).
#include "connection/BaseUnitConnectionVariants.h"
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/network/BaseUnitConnectionNetwork.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

namespace coretest {

struct NetworkRoad {
    testsupport::TempDir config;
    testsupport::ScopedEnv env;

    NetworkRoad()
    {
        env.set("XDG_CONFIG_HOME", config.path());
        EDSAbstractConnectionTLSChannel::initResources();
        client::setVariantFactory(nullptr);
        client::installNetworkVariant();
    }
};

} // namespace coretest
