#include "calendar_service/mapi/MapiLibraryLoader.h"

#include "calendar_service/platform/EnvironmentStrings.h"
#include "calendar_service/platform/PlatformConfig.h"
#include "calendar_service/platform/Utf.h"

namespace calendar_service::mapi {

using platform::RegistryKey;
using platform::RegistryValueType;

namespace {

// The registry and installer calls the search was written against read into buffers of this
// many UTF-16 units, terminator included.
constexpr std::size_t kPathBuffer = 260;
constexpr std::uint32_t kErrorSuccess = 0;

// Drive and folder of a full path ("/opt/outlook/outlook.exe" -> "/opt/outlook/"); this system
// has no drives. Empty when there is no folder or it does not fit its buffer.
std::u16string folderOf(const std::u16string& path)
{
    const std::size_t slash = path.rfind(u'/');
    if (slash == std::u16string::npos)
        return std::u16string();
    std::u16string folder = path.substr(0, slash + 1);
    if (folder.size() > kPathBuffer - 1)
        return std::u16string();
    return folder;
}

// The low 8 bits of each unit: exact for the ASCII identifiers the stub is asked about.
std::string narrowed(const std::u16string& text)
{
    std::string result;
    for (char16_t c : text)
        result.push_back(static_cast<char>(c & 0xFF));
    return result;
}

} // namespace

MapiLibraryLoader::MapiLibraryLoader(const platform::PlatformConfig& machine, platform::DynamicLibraries& libraries)
    : m_registry(machine.registry), m_libraries(libraries), m_configuredSystemDirectory(machine.systemDirectory)
{
}

// The MAPI library and the PST proxy stay loaded for the life of the process; only the installer
// library, which nothing else holds, is given back when the loader goes.
MapiLibraryLoader::~MapiLibraryLoader()
{
    if (LibraryHandle installer = m_installerLibrary.exchange(nullptr))
        m_libraries.release(installer);
}

const std::vector<std::u16string>& MapiLibraryLoader::outlookCategories()
{
    static const std::vector<std::u16string> categories = {
        u"{5812C571-53F0-4467-BEFA-0A4F47A9437C}", u"{E83B4360-C208-4325-9504-0D23003A74A5}",
        u"{1E77DE88-BCAB-4C37-B9E5-073AF52DFD7A}", u"{24AAE126-0911-478F-A019-07B875EB9996}",
        u"{BC174BAD-2F53-4855-A1D5-0D575C19B1EA}", u"{BC174BAD-2F53-4855-A1D5-1D575C19B1EA}",
    };
    return categories;
}

LibraryHandle MapiLibraryLoader::GetPrivateMAPI()
{
    if (LibraryHandle handle = m_mapiHandle.load())
        return handle;
    LibraryHandle found = AttachToMAPIDll(u"olmapi32.dll");
    if (!found)
        found = AttachToMAPIDll(u"msmapi32.dll");
    if (!found) {
        for (const std::u16string& candidate : MapiDllCandidates()) {
            found = m_libraries.load(toUtf8(candidate));
            if (found)
                break;
        }
    }
    if (found)
        SetMAPIHandle(found);
    return m_mapiHandle.load();
}

void MapiLibraryLoader::SetMAPIHandle(LibraryHandle library)
{
    if (!m_pstProxy.load()) {
        LibraryHandle proxy = LoadFromOLMAPIDir(u"pstprx32.dll");
        LibraryHandle none = nullptr;
        if (proxy && !m_pstProxy.compare_exchange_strong(none, proxy))
            m_libraries.release(proxy); // another thread loaded it first
    }
    LibraryHandle none = nullptr;
    if (!m_mapiHandle.compare_exchange_strong(none, library))
        m_libraries.release(library);
    m_loadGeneration.fetch_add(1);
}

std::vector<std::u16string> MapiLibraryLoader::MapiDllCandidates()
{
    std::vector<std::u16string> candidates;
    const auto add = [&candidates](std::u16string path) {
        if (!path.empty())
            candidates.push_back(std::move(path));
    };
    const std::optional<RegistryKey> client = GetHKeyMapiClient();
    add(RegQueryWszExpand(client, u"DllPathEx"));
    for (std::u16string& path : GetInstalledOutlookMAPI())
        add(std::move(path));
    add(RegQueryWszExpand(client, u"DllPath"));
    add(GetMailClientFromMSIData(client));
    add(SystemMapiDllPath());
    return candidates;
}

std::optional<RegistryKey> MapiLibraryLoader::GetHKeyMapiClient() const
{
    const auto mail = m_registry.openKey(platform::RegistryHive::LocalMachine, u"Software\\Clients\\Mail");
    if (!mail)
        return std::nullopt;
    const auto name = m_registry.queryValue(*mail, u"");
    if (!name || (name->type != RegistryValueType::String && name->type != RegistryValueType::ExpandString)
        || name->text.empty() || name->text.size() > kPathBuffer - 1)
        return std::nullopt;
    return m_registry.openSubKey(*mail, name->text);
}

std::u16string MapiLibraryLoader::RegQueryWszExpand(const std::optional<RegistryKey>& key,
                                                    const std::u16string& name) const
{
    if (!key)
        return std::u16string();
    const auto value = m_registry.queryValue(*key, name);
    if (!value || value->text.size() > kPathBuffer - 1)
        return std::u16string();
    if (value->type == RegistryValueType::String)
        return value->text;
    if (value->type != RegistryValueType::ExpandString)
        return std::u16string();
    std::u16string expanded;
    const std::uint32_t length = platform::expandEnvironmentStrings(value->text, expanded);
    if (length < 1 || length > kPathBuffer - 1)
        return std::u16string();
    return expanded;
}

MapiLibraryLoader::MsiProvideQualifiedComponentW* MapiLibraryLoader::installerFunction()
{
    if (MsiProvideQualifiedComponentW* function = m_installerFunction.load())
        return function;
    LibraryHandle library = m_installerLibrary.load();
    if (!library) {
        library = LoadFromSystemDir(u"msi.dll");
        LibraryHandle none = nullptr;
        if (library && !m_installerLibrary.compare_exchange_strong(none, library)) {
            m_libraries.release(library);
            library = none;
        }
    }
    if (!library)
        return nullptr;
    auto* function = reinterpret_cast<MsiProvideQualifiedComponentW*>(
        m_libraries.symbol(library, "MsiProvideQualifiedComponentW"));
    m_installerFunction.store(function);
    return function;
}

std::u16string MapiLibraryLoader::GetOutlookPath(const std::u16string& category)
{
    MsiProvideQualifiedComponentW* provide = installerFunction();
    if (!provide)
        return std::u16string();
    const char16_t* x64 = u"outlook.x64.exe";
    const char16_t* x86 = u"outlook.exe";
    std::uint32_t length = 0;
    if (provide(category.c_str(), x64, 0, nullptr, &length) != kErrorSuccess) {
        length = 0;
        if (provide(category.c_str(), x86, 0, nullptr, &length) != kErrorSuccess)
            return std::u16string();
    }
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    std::uint32_t size = length + 1;
    if (provide(category.c_str(), x64, 0, buffer.data(), &size) != kErrorSuccess) {
        size = length + 1;
        if (provide(category.c_str(), x86, 0, buffer.data(), &size) != kErrorSuccess)
            return std::u16string();
    }
    return std::u16string(buffer.c_str());
}

std::u16string MapiLibraryLoader::GetInstalledOutlookMAPI(const std::u16string& category)
{
    const std::u16string path = GetOutlookPath(category);
    if (path.empty())
        return std::u16string();
    const std::u16string folder = folderOf(path);
    if (folder.empty())
        return std::u16string();
    return folder + u"olmapi32.dll";
}

std::vector<std::u16string> MapiLibraryLoader::GetInstalledOutlookMAPI()
{
    std::vector<std::u16string> paths;
    for (const std::u16string& category : outlookCategories()) {
        std::u16string path = GetInstalledOutlookMAPI(category);
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

std::u16string MapiLibraryLoader::GetMailClientFromMSIData(const std::optional<RegistryKey>& key)
{
    if (!key)
        return std::u16string();
    const auto component = m_registry.queryValue(*key, u"MSIComponentID");
    const auto qualifier = m_registry.queryValue(*key, u"MSIApplicationLCID");
    const auto readable = [](const std::optional<platform::RegistryValue>& value) {
        return value
               && (value->type == RegistryValueType::String || value->type == RegistryValueType::ExpandString)
               && value->text.size() <= kPathBuffer - 1;
    };
    if (!readable(component) || !readable(qualifier))
        return std::u16string();
    return GetComponentPath(component->text, qualifier->text, false);
}

std::u16string MapiLibraryLoader::GetComponentPath(const std::u16string& component, const std::u16string& qualifier,
                                                   bool install)
{
    LibraryHandle stub = LoadFromSystemDir(u"mapi32.dll");
    if (!stub)
        stub = LoadFromSystemDir(u"mapistub.dll");
    if (!stub)
        return std::u16string();
    using FGetComponentPath = std::int32_t(const char* component, char* qualifier, char* dllPath,
                                           std::uint32_t bufferSize, std::int32_t install);
    std::u16string result;
    if (auto* getPath = reinterpret_cast<FGetComponentPath*>(m_libraries.symbol(stub, "FGetComponentPath"))) {
        std::string narrowComponent = narrowed(component);
        std::string narrowQualifier = narrowed(qualifier);
        char path[kPathBuffer] = {};
        if (getPath(narrowComponent.c_str(), narrowQualifier.data(), path, kPathBuffer, install ? 1 : 0)) {
            path[kPathBuffer - 1] = '\0';
            result = fromUtf8(path); // paths here are UTF-8 bytes
        }
    }
    m_libraries.release(stub);
    return result;
}

std::u16string MapiLibraryLoader::GetSystemDirectory() const { return fromUtf8(m_configuredSystemDirectory); }

std::u16string MapiLibraryLoader::SystemMapiDllPath() const
{
    const std::u16string directory = GetSystemDirectory();
    if (directory.empty())
        return std::u16string();
    return directory + u"/mapi32.dll";
}

LibraryHandle MapiLibraryLoader::LoadFromSystemDir(const std::u16string& name)
{
    if (name.empty())
        return nullptr;
    std::call_once(m_systemDirectoryOnce, [this] { m_systemDirectory = m_configuredSystemDirectory; });
    if (m_systemDirectory.empty())
        return nullptr;
    return m_libraries.load(m_systemDirectory + "/" + toUtf8(name));
}

LibraryHandle MapiLibraryLoader::LoadFromOLMAPIDir(const std::u16string& name)
{
    for (const std::u16string& category : outlookCategories()) {
        const std::u16string library = GetInstalledOutlookMAPI(category);
        if (library.empty())
            continue;
        const std::u16string folder = folderOf(library);
        if (folder.empty())
            continue;
        if (LibraryHandle handle = m_libraries.load(toUtf8(folder + name)))
            return handle;
    }
    return nullptr;
}

LibraryHandle MapiLibraryLoader::AttachToMAPIDll(const std::u16string& name) { return m_libraries.attach(toUtf8(name)); }

} // namespace calendar_service::mapi
