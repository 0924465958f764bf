#pragma once

#include <string>

namespace unifiedprotocol {

// The protocol's error codes; their texts go into the "message" member of errors and failed notifications.
// A fixed type: the session also reports codes of its own (10001, a share the data plane cannot carry)
// through this type.
enum ErrorCodes : int {
    EC_INVALID = 1000,
    EC_MODULE_LISTENER_NOT_CONFIGURED = 1001,
    EC_JSON_PARSER_ERROR = 1002,
    EC_REQUIRED_PARAMETER_NOT_RECEIVED = 1003,
    EC_INVALID_PARAMETER_RECEIVED = 1004,
    EC_INVALID_STATE_OPERATION = 1005,
    EC_INVALID_PROTOCOL_ROLE = 1006,
    EC_RESPONSE_NOT_RECEIVED = 1007,
    EC_UNSUPPORTED_CLIENT_TYPE = 2001,
    EC_LAYOUT_OPTION_NOT_SUPPORTED = 3001,
    EC_SCREEN_IS_FULL = 3002,
    EC_SHARING_NOT_ALLOWED = 3003,
    EC_UPDATE_IN_PROGRESS = 3004,
    EC_NO_SCREEN_ATTACHED = 3005,
    EC_WIRED_FALLBACK_IN_USE = 3006,
    EC_SLOT_DOES_NOT_EXIST = 3100,
    EC_UNSHARING_NOT_ALLOWED = 3101,
    EC_MAXIMUM_LOCALVIEW_SUBSCRIBERS = 3200,
    EC_RESOURCE_ADDITION_FAILED = 4001,
    EC_USER_IS_LOCKED = 5001,
    EC_NO_COMMON_AUTHENTICATION_BOX_TYPE = 5002,
    EC_UNDEFINED_AUTHENTICATION_ERROR = 5003,
    EC_START_MODERATION_NOT_ALLOWED = 6001,
    EC_STOP_MODERATION_NOT_ALLOWED = 6002,
    EC_MODERATOR_ALREADY_EXISTS = 6003,
    EC_MODERATION_UPDATE_IN_PROGRESS = 6004,
    EC_ROOMDOCK_NOT_SUPPORTED = 7001,
    EC_UNABLE_TO_GENERATE_CERTIFICATES = 7002
};

// "Invalid" for an unknown code.
std::string errorCodeToString(int code);
// 1000 for a text outside the table (exact, case-sensitive).
int stringToErrorCode(const std::string& text);

} // namespace unifiedprotocol
