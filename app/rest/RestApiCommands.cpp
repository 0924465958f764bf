// The JSON commands that REST requests hand to the application's command handler. Every text
// taken from a request is inserted as escaped JSON string content, so no request can add members
// to a command or change its structure. Nothing here logs a command's arguments.
#include "rest/JsonText.h"
#include "rest/RestApiV1_0.h"

#include "startup/IClientApplication.h"

#include <lol/lol.h>

namespace client {
namespace RestApiV1_0 {

namespace {

std::string quoted(const QString& text) { return quotedJsonString(text.toUtf8().toStdString()); }

} // namespace

std::optional<std::string> connectCommand(const QString& name, const QString& method)
{
    if (method.isEmpty() || method == QLatin1String("Auto"))
        return "{\"-L\":{\"-NAME\":" + quoted(name) + "}}";
    if (method == QLatin1String("LAN"))
        return "{\"-L\":{\"-IP\":" + quoted(name) + ",\"-C\":6542}}";
    if (method == QLatin1String("WiFi"))
        return "{\"-L\":{\"-WiFi\":" + quoted(name) + "}}";
    return std::nullopt;
}

std::optional<std::string> pauseCommand(const std::string& state)
{
    if (state == "\"PAUSE\"")
        return std::string("{\"-pausesharing\":\"Pause\"}");
    if (state == "\"RESUME\"")
        return std::string("{\"-pausesharing\":\"Resume\"}");
    if (state == "\"PAUSERESUME\"")
        return std::string("{\"-pausesharing\":\"Auto\"}");
    return std::nullopt;
}

std::string parameterCommand(const char* key, const Parameters& parameters)
{
    std::string text = std::string("{\"") + key + "\":{";
    bool first = true;
    for (const auto& [name, value] : parameters) { // std::map: ascending names
        if (!first)
            text += ",";
        first = false;
        text += quotedJsonString("-" + name) + ":" + quotedJsonString(value);
    }
    return text + "}}";
}

std::optional<std::string> actionCommand(const Parameters& parameters)
{
    if (!parameters.count("objectName") || !parameters.count("actionName"))
        return std::nullopt;
    return parameterCommand("-action", parameters);
}

std::string shareAppCommand(const Parameters& parameters) { return parameterCommand("-shareapp", parameters); }

std::string startHostFlowCommand(const Parameters& parameters)
{
    return parameterCommand("-starthostflow", parameters);
}

std::string stopHostFlowCommand() { return "{\"-stophostflow\":\"\"}"; }

void handCommand(IClientApplication* application, const std::string& command)
{
    if (!application)
        return; // before the application object exists or after it is gone: dropped
    (void)application->mpHandleCommand(QByteArray(command.data(), static_cast<int>(command.size())), true);
}

void sendConnectCommand(IClientApplication* application, const QString& name, const QString& method)
{
    if (const auto command = connectCommand(name, method))
        handCommand(application, *command);
}

void sendPauseCommand(IClientApplication* application, const std::string& state)
{
    if (const auto command = pauseCommand(state))
        handCommand(application, *command);
}

void sendActionCommand(IClientApplication* application, const Parameters& parameters)
{
    if (const auto command = actionCommand(parameters))
        handCommand(application, *command);
}

void sendShareAppCommand(IClientApplication* application, const Parameters& parameters)
{
    handCommand(application, shareAppCommand(parameters));
}

} // namespace RestApiV1_0
} // namespace client
