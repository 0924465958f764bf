#pragma once

// Method and member names of the "authentication" namespace.

namespace unifiedprotocol {
namespace authenticationnames {

constexpr const char* METHOD_FAILED_NOTIFICATION = "authentication.authenticationFailedNotification";
constexpr const char* METHOD_NEGOTIATION = "authentication.authenticationNegotiation";
constexpr const char* METHOD_PERFORM = "authentication.authenticationPerform";
constexpr const char* METHOD_VERIFY = "authentication.authenticationVerify";

// failed notification
constexpr const char* CODE = "code";
constexpr const char* MESSAGE = "message";
// negotiation
constexpr const char* BOX_TYPE = "boxType";
constexpr const char* BOX_TYPES = "boxTypes";
constexpr const char* MESSAGE_AUTH = "messageAuth";
constexpr const char* PIN_LENGTH = "pinLength";
constexpr const char* PIN_TYPE = "pinType";
constexpr const char* SERVER_CHALLENGE = "serverChallenge";
// perform
constexpr const char* CLIENT_CERTIFICATE = "clientCertificate";
constexpr const char* CLIENT_CHALLENGE = "clientChallenge";
constexpr const char* CLIENT_SIGNATURE = "clientSignature";
constexpr const char* SERVER_CERTIFICATE = "serverCertificate";
constexpr const char* SERVER_SIGNATURE = "serverSignature";
// verify
constexpr const char* CLIENT_AUTH_VERIFY = "clientAuthVerify";
constexpr const char* SERVER_AUTH_VERIFY = "serverAuthVerify";
constexpr const char* TYPE = "type";
constexpr const char* TYPE_DONE = "DONE";

} // namespace authenticationnames
} // namespace unifiedprotocol
