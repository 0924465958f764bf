#pragma once

#include "calendar_service/platform/DynamicLibraries.h"
#include "calendar_service/platform/Registry.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace calendar_service::platform {
struct PlatformConfig;
}

namespace calendar_service::mapi {

using platform::LibraryHandle;

// Finds Outlook's MAPI library and keeps it loaded for the life of the process: a library already
// in the process, the default mail client's registry entries, the Outlook executables that the
// installer knows, the MAPI stub's component path and the system directory's "mapi32.dll", in
// that order. One object serves the whole process; any thread may call it.
// Texts are UTF-16 as the registry and the installer give them; files are loaded by absolute path
// only, and the installer and stub libraries only from the configured system directory.
class MapiLibraryLoader {
public:
    MapiLibraryLoader(const platform::PlatformConfig& machine, platform::DynamicLibraries& libraries);
    ~MapiLibraryLoader();
    MapiLibraryLoader(const MapiLibraryLoader&) = delete;
    MapiLibraryLoader& operator=(const MapiLibraryLoader&) = delete;

    // The MAPI library, found and loaded first when none is set; null when nothing loads (the
    // next call searches again).
    LibraryHandle GetPrivateMAPI();
    LibraryHandle GetMAPIHandle() const { return m_mapiHandle.load(); }
    // Starts at 1; one more for every library offered to SetMAPIHandle.
    std::uint32_t loadGeneration() const { return m_loadGeneration.load(); }
    // Publishes a loaded library unless one is set already (then the offered one is released).
    void SetMAPIHandle(LibraryHandle library);
    LibraryHandle pstProxyHandle() const { return m_pstProxy.load(); }

    // The steps of the search, each empty or null when it finds nothing.
    std::vector<std::u16string> MapiDllCandidates();
    std::optional<platform::RegistryKey> GetHKeyMapiClient() const;
    std::u16string RegQueryWszExpand(const std::optional<platform::RegistryKey>& key, const std::u16string& name) const;
    std::u16string GetOutlookPath(const std::u16string& category);
    std::u16string GetInstalledOutlookMAPI(const std::u16string& category);
    std::vector<std::u16string> GetInstalledOutlookMAPI();
    std::u16string GetMailClientFromMSIData(const std::optional<platform::RegistryKey>& key);
    std::u16string GetComponentPath(const std::u16string& component, const std::u16string& qualifier, bool install);
    std::u16string SystemMapiDllPath() const;
    std::u16string GetSystemDirectory() const;
    LibraryHandle LoadFromSystemDir(const std::u16string& name);
    LibraryHandle LoadFromOLMAPIDir(const std::u16string& name);
    LibraryHandle AttachToMAPIDll(const std::u16string& name);

    // The six installer categories under which Outlook registers its executable, in search order.
    static const std::vector<std::u16string>& outlookCategories();

private:
    using MsiProvideQualifiedComponentW = std::uint32_t(const char16_t* category, const char16_t* qualifier,
                                                        std::uint32_t installMode, char16_t* pathBuffer,
                                                        std::uint32_t* pathLength);
    MsiProvideQualifiedComponentW* installerFunction();

    const platform::Registry& m_registry;
    platform::DynamicLibraries& m_libraries;
    std::string m_configuredSystemDirectory;
    std::atomic<LibraryHandle> m_mapiHandle{nullptr};
    std::atomic<std::uint32_t> m_loadGeneration{1};
    std::atomic<LibraryHandle> m_pstProxy{nullptr};
    // Racing threads may each fill these once; the values are equivalent.
    std::atomic<LibraryHandle> m_installerLibrary{nullptr};
    std::atomic<MsiProvideQualifiedComponentW*> m_installerFunction{nullptr};
    std::once_flag m_systemDirectoryOnce;
    std::string m_systemDirectory;
};

} // namespace calendar_service::mapi
