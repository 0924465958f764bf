#pragma once

#include "unifiedprotocol/ModuleVersionFlags.h"
#include "unifiedprotocol/Version.h"

namespace unifiedprotocol {

class Module;
class Platform;
class Protocol;

// The module of the given number and role (0 client, 1 server) for the negotiated version, owned by
// the caller, or null when none exists at that version. Stateless; runs on the engine's thread. An
// exception thrown by a module's constructor passes to the caller.
Module* createModule(int moduleType, int role, const Version& version, Platform* platform, Protocol* protocol);

// The version flags the factory hands to the compositor and room-dock halves.
CompositorFeatures compositorFeatures(const Version& version);
RoomDockFeatures roomDockFeatures(const Version& version);

} // namespace unifiedprotocol
