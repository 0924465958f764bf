#include "calendar_service/platform/PlatformConfig.h"

#include "calendar_service/platform/Utf.h"

#include <json/json.h>
#include <lol/lol.h>

#include <cstdlib>
#include <fstream>

namespace calendar_service::platform {

namespace {

bool splitHive(const std::string& fullPath, RegistryHive& hive, std::string& path)
{
    const std::size_t separator = fullPath.find('\\');
    const std::string root = fullPath.substr(0, separator);
    if (root == "HKEY_CLASSES_ROOT" || root == "HKCR")
        hive = RegistryHive::ClassesRoot;
    else if (root == "HKEY_LOCAL_MACHINE" || root == "HKLM")
        hive = RegistryHive::LocalMachine;
    else
        return false;
    path = separator == std::string::npos ? std::string() : fullPath.substr(separator + 1);
    return true;
}

RegistryValue valueOf(const Json::Value& json)
{
    RegistryValue value;
    const std::string type = json.isObject() ? json.get("type", "").asString() : std::string();
    const Json::Value& data = json.isObject() ? json["data"] : Json::Value::nullSingleton();
    if ((type == "REG_SZ" || type == "REG_EXPAND_SZ") && data.isString()) {
        value.type = type == "REG_SZ" ? RegistryValueType::String : RegistryValueType::ExpandString;
        value.text = fromUtf8(data.asString());
    } else if (type == "REG_DWORD" && data.isUInt()) {
        value.type = RegistryValueType::Dword;
        value.number = data.asUInt();
    }
    return value;
}

} // namespace

bool PlatformConfig::load(const std::string& path, PlatformConfig& config, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    Json::Value root;
    Json::CharReaderBuilder builder;
    if (!Json::parseFromStream(builder, file, &root, &error) || !root.isObject()) {
        if (error.empty())
            error = "not a JSON object";
        return false;
    }
    PlatformConfig result;
    const Json::Value& registry = root["registry"];
    if (registry.isObject()) {
        for (const std::string& fullPath : registry.getMemberNames()) {
            RegistryHive hive;
            std::string keyPath;
            if (!splitHive(fullPath, hive, keyPath)) {
                error = "unknown hive in " + fullPath;
                return false;
            }
            result.registry.addKey(hive, keyPath);
            const Json::Value& values = registry[fullPath];
            if (!values.isObject())
                continue;
            for (const std::string& name : values.getMemberNames())
                result.registry.setValue(hive, keyPath, name, valueOf(values[name]));
        }
    }
    result.systemDirectory = root.get("systemDirectory", "").asString();
    config = std::move(result);
    return true;
}

PlatformConfig PlatformConfig::fromEnvironment()
{
    PlatformConfig config;
    const char* path = std::getenv(kPlatformFileVariable);
    if (!path || !*path)
        return config;
    std::string error;
    if (!load(path, config, error))
        LOL_WARNING << "[PlatformConfig::fromEnvironment] Machine description not read: " << error;
    return config;
}

} // namespace calendar_service::platform
