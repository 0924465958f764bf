// The two-stage "/init" handshake that gives the client and the service the same API key.

#include "calendar_service/service/CalendarServiceApp.h"

#include "calendarlink/CalendarLink.h"

#include <json/json.h>
#include <lol/lol.h>

namespace calendar_service {

namespace {

std::string reply(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    return Json::writeString(writer, value) + "\n";
}

} // namespace

// Stage "syn" proves the seed; stage "ack" proves the answer to the last "syn" and sets the key.
// Secrets, proofs and the key are never logged.
std::string CalendarServiceApp::handleHandshakeData(const FormFields& query, const std::string& body)
{
    const FormFields bodyFields = parseFormFields(body);
    const auto holdsBoth = [](const FormFields& fields) { return fields.count("stage") && fields.count("secret"); };
    const FormFields* fields = holdsBoth(bodyFields) ? &bodyFields : holdsBoth(query) ? &query : nullptr;
    if (!fields) {
        LOL_WARNING << "[CalendarServiceApp::handleHandshakeData] Failed to verify";
        Json::Value value(Json::objectValue);
        value["status"] = "error";
        return reply(value);
    }
    const std::string& stage = fields->at("stage");
    const std::string& secret = fields->at("secret");

    Json::Value value(Json::objectValue);
    value["stage"] = "synack";
    bool accepted = false;
    {
        std::lock_guard<std::mutex> lock(m_handshakeMutex);
        if (stage == "syn" && sameSecret(secret, m_settings.handshakeSeed)) {
            m_firstStageProof = calendarlink::handshakeProof(secret, calendarlink::kServiceSynAckLabel);
            value["secret"] = m_firstStageProof;
            accepted = true;
        } else if (stage == "ack") {
            const std::string expected = calendarlink::handshakeProof(m_firstStageProof, calendarlink::kClientAckLabel);
            if (!expected.empty() && sameSecret(secret, expected)) {
                const std::string answer = calendarlink::handshakeProof(secret, calendarlink::kServiceApiKeyLabel);
                m_apiKey = calendarlink::handshakeProof(answer, calendarlink::kApiKeyLabel);
                value["secret"] = answer;
                accepted = true;
            }
        }
    }
    if (!accepted) {
        LOL_WARNING << "[CalendarServiceApp::handleHandshakeData] Incorrect parameters";
        value["status"] = "error";
        return reply(value);
    }
    value["status"] = "ok";
    return reply(value);
}

} // namespace calendar_service
