#include "unifiedprotocol/MessageRedaction.h"

#include "unifiedprotocol/JsonRpcGenerator.h"
#include "unifiedprotocol/JsonRpcParser.h"
#include "unifiedprotocol/MessageLogLimits.h"

#include <json/value.h>

#include <set>

namespace unifiedprotocol {

namespace {

// Challenges, proofs and data-plane keys: with the challenges, "messageAuth" of a 4-digit passcode
// falls to an offline search, and the keys open the media stream.
const std::set<std::string>& secretMembers()
{
    static const std::set<std::string> names = {"serverChallenge",  "clientChallenge", "messageAuth",
                                                "clientAuthVerify", "serverAuthVerify", "encryptionKey",
                                                "authenticationKey"};
    return names;
}

void redact(Json::Value& value)
{
    if (value.isObject()) {
        for (const auto& name : value.getMemberNames()) {
            if (secretMembers().count(name))
                value[name] = "<redacted>";
            else
                redact(value[name]);
        }
    } else if (value.isArray()) {
        for (Json::ArrayIndex i = 0; i < value.size(); ++i)
            redact(value[i]);
    }
}

} // namespace

std::string redactMessageForLog(const std::string& jsonText)
{
    namespace limits = messageloglimits;
    if (jsonText.size() > limits::kRedactedMessageBytes)
        return "<message of " + std::to_string(jsonText.size()) + " bytes, not shown>";
    Json::Value root;
    if (!JsonRpcParser::parseJson(jsonText, root))
        return "<not JSON>";
    redact(root);
    std::string text = JsonRpcGenerator::writeCompact(root);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (text.size() > limits::kLoggedMessageBytes) {
        const std::size_t whole = text.size();
        text.resize(limits::kLoggedMessageBytes);
        text += "... (" + std::to_string(whole) + " bytes)";
    }
    return text;
}

} // namespace unifiedprotocol
