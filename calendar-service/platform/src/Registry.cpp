#include "calendar_service/platform/Registry.h"

#include "calendar_service/platform/Utf.h"

namespace calendar_service::platform {

namespace {

std::string lowered(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string normalisedPath(const std::string& path)
{
    std::string result = lowered(path);
    while (!result.empty() && result.back() == '\\')
        result.pop_back();
    while (!result.empty() && result.front() == '\\')
        result.erase(result.begin());
    return result;
}

} // namespace

std::string Registry::keyOf(RegistryHive hive, const std::string& path)
{
    return (hive == RegistryHive::ClassesRoot ? "hkcr\\" : "hklm\\") + normalisedPath(path);
}

void Registry::addKey(RegistryHive hive, const std::string& path) { m_keys[keyOf(hive, path)]; }

void Registry::setValue(RegistryHive hive, const std::string& keyPath, const std::string& name, RegistryValue value)
{
    m_keys[keyOf(hive, keyPath)][lowered(name)] = std::move(value);
}

std::optional<RegistryKey> Registry::openKey(RegistryHive hive, const std::u16string& path) const
{
    const std::string normalised = normalisedPath(toUtf8(path));
    if (m_keys.count(keyOf(hive, normalised)) == 0)
        return std::nullopt;
    return RegistryKey{hive, normalised};
}

std::optional<RegistryKey> Registry::openSubKey(const RegistryKey& parent, const std::u16string& name) const
{
    if (name.empty())
        return std::nullopt;
    return openKey(parent.hive, fromUtf8(parent.path) + u"\\" + name);
}

std::optional<RegistryValue> Registry::queryValue(const RegistryKey& key, const std::u16string& name) const
{
    const auto found = m_keys.find(keyOf(key.hive, key.path));
    if (found == m_keys.end())
        return std::nullopt;
    const auto value = found->second.find(lowered(toUtf8(name)));
    if (value == found->second.end())
        return std::nullopt;
    return value->second;
}

} // namespace calendar_service::platform
