#pragma once

// What the base module takes of a peer's "base." messages. A session has at most a dozen modules
// and a shown message is a sentence or two; more is a fault or an attack. Lists past their bound
// are refused (a request) or cut (a notification); texts are cut with PeerText.h. Each cut is
// logged once per session.

#include <cstddef>

namespace unifiedprotocol {
namespace baselimits {

// Entries of one "base.setupModules" request: eight optional module types and a few extensions
// exist; a longer request is answered with an error and sets up nothing.
constexpr std::size_t kSetupModulesEntries = 32;
// Entries of one "base.closedModulesNotification": the first 32 are read, the rest ignored.
constexpr std::size_t kClosedModulesEntries = 32;
// A "base.showMessage" text goes into a dialog box: 4096 characters fill it several times over
// (line breaks and tabs kept). Its title is one line.
constexpr std::size_t kMessageCharacters = 4096;
constexpr std::size_t kTitleCharacters = 256;

} // namespace baselimits
} // namespace unifiedprotocol
