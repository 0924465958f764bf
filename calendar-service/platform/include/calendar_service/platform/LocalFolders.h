#pragma once

#include <string>

namespace calendar_service::platform {

// The per-user folder for local application data: $XDG_DATA_HOME, else ~/.local/share; empty
// when neither is known.
std::string localDataFolder();

// Makes the folder with every missing parent (0700 for the ones it makes). created tells whether
// the folder itself was made by this call. False when it neither exists nor could be made.
bool makeFolders(const std::string& path, bool& created);

} // namespace calendar_service::platform
