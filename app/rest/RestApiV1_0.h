#pragma once

#include <QJsonDocument>
#include <QString>

#include <map>
#include <optional>
#include <string>

namespace Json {
class Value;
}
namespace rest {
class RestServer;
}
class IClientApplication;

namespace client {

class RestApiHandler;

// The local REST API, version 1.0: 70 routes under "/v1.0/" bound to a RestApiHandler, and the
// JSON commands some of them hand to the application's command handler. Route functions keep
// nothing between requests and take no locks; they run on the HTTP server's threads.
namespace RestApiV1_0 {

using Parameters = std::map<std::string, std::string>;

// Registers every route on server; handler must outlive the server (it owns it).
void registerRestApi(rest::RestServer& server, RestApiHandler* handler);

// Reply text of a JSON value: null, arrays and objects in jsoncpp's default stream form; strings
// as a JSON string (escaped: a handler text never breaks the reply); bools and numbers as jsoncpp
// writes them.
std::string jsonToString(const Json::Value& value);
// Qt's indented text of a document, up to the first zero byte.
std::string documentToString(const QJsonDocument& document);
// ASCII letters upper-cased in place.
void toUpperCase(std::string& text);
// Non-empty and only decimal digits.
bool isDecimalNumber(const std::string& text);
// Strict number: isDecimalNumber and within the signed 32-bit range.
std::optional<int> strictNumber(const std::string& text);
// std::stoi with base 10 (leading blanks, a sign, trailing rest ignored); nothing when it throws.
std::optional<int> lenientNumber(const std::string& text);
// "DEBUG"/"DIAG" 7, "INFO" 6, "WARNING" 4, "ERROR" 3, "FATAL" 2, any case; else 7.
int logLevelFromName(std::string name);
// The one log line of POST "logging/line": "<classification>\t<message>" with every control
// character escaped, so a request always gives exactly one line. Nothing when the body is not a
// JSON object (empty counts as one without members) or a member has the wrong type.
std::optional<std::pair<int, std::string>> logLine(const std::string& body);
// An empty body gives an empty document; text that is not JSON too.
QJsonDocument parseJsonDocument(const std::string& body);
// {"result": n[, "message": m]} in Qt's indented form.
std::string resultReply(int result, const std::string& message);

// Command texts (one JSON object with a single member). Nothing means: no command.
std::optional<std::string> connectCommand(const QString& name, const QString& method);
std::optional<std::string> pauseCommand(const std::string& state);
// {"<key>":{"-<name>":"<value>",...}} in ascending name order, every text JSON-escaped.
std::string parameterCommand(const char* key, const Parameters& parameters);
std::optional<std::string> actionCommand(const Parameters& parameters);
std::string shareAppCommand(const Parameters& parameters);
std::string startHostFlowCommand(const Parameters& parameters);
std::string stopHostFlowCommand();

// Receivers of the handler's command signals (GUI thread): build the command and hand it to the
// application (dropped when it is null).
void sendConnectCommand(IClientApplication* application, const QString& name, const QString& method);
void sendPauseCommand(IClientApplication* application, const std::string& state);
void sendActionCommand(IClientApplication* application, const Parameters& parameters);
void sendShareAppCommand(IClientApplication* application, const Parameters& parameters);
void handCommand(IClientApplication* application, const std::string& command);

} // namespace RestApiV1_0
} // namespace client
