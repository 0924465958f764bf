#pragma once

// Records of the "base" namespace: capabilities, module set-up, closed modules and shown messages.

#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Version.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace unifiedprotocol {

class ExtensionModule;
class Module;

// In a capability: the role in which the announcing side can run a module.
enum SupportedRoleTypes : int32_t { SRT_CLIENT = 0, SRT_SERVER = 1 };

struct OptionalModuleCapability {
    ModuleType module = MT_PROTOCOL;
    std::set<SupportedRoleTypes> roles;
};

struct ExtensionModuleCapability {
    std::string name;
    std::set<SupportedRoleTypes> roles;
    std::set<Version> versions;
};

// What one end can do. The vectors keep insertion order and may repeat a module.
struct Capability {
    std::vector<OptionalModuleCapability> optionalModules;
    std::vector<ExtensionModuleCapability> extensionModules;
    bool canShowMessages = false;
    bool canResumeSession = false;
};

// An extension module of a set-up request; the object is the application's, never owned here.
struct ExtensionModulesConfigParam {
    std::string name;
    Version version;
    ExtensionModule* moduleObject = nullptr;
};

// A module created by a set-up; owned by the Protocol's registry.
struct OptionalModulesConfigParam {
    ModuleType module = MT_PROTOCOL;
    Module* moduleObject = nullptr;
};

struct SetupModulesParams {
    std::set<ModuleType> optionalModules;
    std::vector<ExtensionModulesConfigParam> extensionModules;
};

// Modules to close, with the roles of the side that holds the record.
struct ClosedModulesParams {
    std::map<ModuleType, std::set<SupportedRoleTypes>> optionalModules;
    std::map<std::string, std::set<SupportedRoleTypes>> extensionModules;
};

enum ShowLogLevel : int32_t { SLL_INFO = 0, SLL_WARNING = 1, SLL_ERROR = 2 };

struct ShowMessageParams {
    std::string message;
    std::string title;
    ShowLogLevel level = SLL_INFO;
};

} // namespace unifiedprotocol
