#pragma once

#include "rest/DynamicPathMatcherFactory.h"
#include "rest/HttpAcceptFilter.h"
#include "rest/HttpServerLimits.h"
#include "rest/PathValidator.h"
#include "rest/RestServer.h"

#include <memory>

namespace rest {

// Every factory returns null when the port cannot be bound.
// On every interface ("0.0.0.0") and without authentication: neither program uses this one.
std::unique_ptr<RestServer> createRestServer(unsigned short port);
std::unique_ptr<RestServer> createRestServer(unsigned short port, const PathValidator& validator,
                                             const DynamicPathMatcherFactory& matcherFactory);
// Loopback only ("127.0.0.1"), serving only requests LoopbackRequestPolicy admits (others: 403).
std::unique_ptr<RestServer> createLocalRestServer(unsigned short port);
// The general form; validator and matcherFactory must outlive the server. acceptFilter decides
// which connections are served at all (see HttpAcceptFilter).
std::unique_ptr<RestServer> createRestServer(unsigned short port, bool localOnly, const PathValidator& validator,
                                             const DynamicPathMatcherFactory& matcherFactory,
                                             HttpServerLimits limits = HttpServerLimits(),
                                             HttpAcceptFilter acceptFilter = nullptr);

} // namespace rest
