#pragma once

// Method and member names of the "base" namespace.

namespace unifiedprotocol {
namespace basenames {

constexpr const char* METHOD_CAPS_NOTIFICATION = "base.capsNotification";
constexpr const char* METHOD_CLOSED_MODULES_NOTIFICATION = "base.closedModulesNotification";
constexpr const char* METHOD_SETUP_MODULES = "base.setupModules";
constexpr const char* METHOD_SHOW_MESSAGE = "base.showMessage";

constexpr const char* CAN_RESUME_SESSION = "canResumeSession";
constexpr const char* CAN_SHOW_MESSAGES = "canShowMessages";
constexpr const char* MODULES = "modules";
constexpr const char* NAME = "name";
constexpr const char* SUPPORTED_ROLE_TYPES = "supportedRoleTypes";
constexpr const char* VERSIONS = "versions";
constexpr const char* ROLES = "roles";
constexpr const char* VERSION = "version";
constexpr const char* LEVEL = "level";
constexpr const char* MESSAGE = "message";
constexpr const char* TITLE = "title";

} // namespace basenames
} // namespace unifiedprotocol
