#pragma once

#include "unifiedprotocol/Version.h"

namespace unifiedprotocol {

class Module;
class Platform;
class Protocol;

// The module of the given number and role for the negotiated version, owned by the caller, or null
// when none exists. The base and feature modules are not linked into this library yet, so it
// answers null for every request for now.
Module* createModule(int moduleType, int role, const Version& version, Platform* platform, Protocol* protocol);

} // namespace unifiedprotocol
