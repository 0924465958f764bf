// Rendering and reading helpers of the REST routes.
#include "rest/JsonText.h"
#include "rest/RestApiV1_0.h"

#include <json/json.h>

#include <QJsonObject>

#include <cctype>
#include <climits>
#include <sstream>
#include <stdexcept>

namespace client {
namespace RestApiV1_0 {

std::string jsonToString(const Json::Value& value)
{
    if (value.isNull() || !value.isConvertibleTo(Json::stringValue)) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    if (value.isString())
        return quotedJsonString(value.asString());
    return value.asString();
}

std::string documentToString(const QJsonDocument& document)
{
    const QByteArray text = document.toJson();
    return std::string(text.constData()); // up to the first zero byte
}

void toUpperCase(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool isDecimalNumber(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::optional<int> strictNumber(const std::string& text)
{
    if (!isDecimalNumber(text))
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> lenientNumber(const std::string& text)
{
    try {
        return std::stoi(text, nullptr, 10);
    } catch (const std::exception&) {
        return std::nullopt; // no leading digits, or beyond the 32-bit range
    }
}

int logLevelFromName(std::string name)
{
    toUpperCase(name);
    if (name == "DEBUG" || name == "DIAG")
        return 7;
    if (name == "INFO")
        return 6;
    if (name == "WARNING")
        return 4;
    if (name == "ERROR")
        return 3;
    if (name == "FATAL")
        return 2;
    return 7;
}

std::optional<std::pair<int, std::string>> logLine(const std::string& body)
{
    Json::Value root;
    if (!body.empty()) {
        Json::CharReaderBuilder builder;
        std::string errors;
        std::istringstream in(body);
        if (!Json::parseFromStream(builder, in, &root, &errors))
            return std::nullopt;
    }
    if (!root.isNull() && !root.isObject())
        return std::nullopt;
    try {
        const std::string level = root.isMember("level") ? root["level"].asString() : std::string();
        const int classification = root.isMember("classification") ? root["classification"].asInt() : 0;
        const std::string message = root.isMember("message") ? root["message"].asString() : std::string();
        return std::make_pair(logLevelFromName(level),
                              std::to_string(classification) + "\t" + escapeControlCharacters(message));
    } catch (const Json::Exception&) {
        return std::nullopt; // a member of a type that does not convert
    }
}

QJsonDocument parseJsonDocument(const std::string& body)
{
    if (body.empty())
        return QJsonDocument();
    return QJsonDocument::fromJson(QByteArray(body.data(), static_cast<int>(body.size())));
}

std::string resultReply(int result, const std::string& message)
{
    QJsonObject object;
    object.insert(QStringLiteral("result"), result);
    if (!message.empty())
        object.insert(QStringLiteral("message"), QString::fromStdString(message));
    return QJsonDocument(object).toJson().toStdString();
}

} // namespace RestApiV1_0
} // namespace client
