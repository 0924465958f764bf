#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace calendar_service::platform {

enum class RegistryHive { ClassesRoot, LocalMachine };

enum class RegistryValueType { String, ExpandString, Dword, Other };

struct RegistryValue {
    RegistryValueType type = RegistryValueType::Other;
    std::u16string text;      // String and ExpandString
    std::uint32_t number = 0; // Dword
};

// An open key: where it is. Keys are read-only and need no closing.
struct RegistryKey {
    RegistryHive hive = RegistryHive::LocalMachine;
    std::string path; // lower case, "\"-separated, without the hive
};

// The machine's registry as the calendar service reads it: key paths and value names compare
// without regard to ASCII letter case, as on the system this stands in for. Filled once, then
// only read, so it may be shared between threads.
class Registry {
public:
    void addKey(RegistryHive hive, const std::string& path);
    // Adds the key too; name "" is the key's default value.
    void setValue(RegistryHive hive, const std::string& keyPath, const std::string& name, RegistryValue value);

    std::optional<RegistryKey> openKey(RegistryHive hive, const std::u16string& path) const;
    std::optional<RegistryKey> openSubKey(const RegistryKey& parent, const std::u16string& name) const;
    std::optional<RegistryValue> queryValue(const RegistryKey& key, const std::u16string& name) const;

private:
    static std::string keyOf(RegistryHive hive, const std::string& path);

    std::map<std::string, std::map<std::string, RegistryValue>> m_keys;
};

} // namespace calendar_service::platform
