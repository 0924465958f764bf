// The HTTP interface: server set-up, the routes and their JSON replies.

#include "calendar_service/service/CalendarServiceApp.h"

#include "calendar_service/platform/LocalSockets.h"
#include "calendar_service/platform/Utf.h"

#include <json/json.h>
#include <lol/lol.h>
#include <rest/DynamicPathMatcherFactory.h>
#include <rest/RestServerFactory.h>

#include <cctype>
#include <limits>

namespace calendar_service {

namespace {

using Method = rest::RestServer::RequestMethod;

// jsoncpp's styled text with its default settings, and a line feed.
std::string reply(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    return Json::writeString(writer, value) + "\n";
}

std::string status(const char* word)
{
    Json::Value value(Json::objectValue);
    value["status"] = word;
    return reply(value);
}

// Milliseconds since 1970 as decimal text, the fraction dropped toward zero.
std::string milliseconds(std::int64_t time) { return std::to_string(time / 10'000); }

Json::Value meetingRecord(const CalendarEvent& event)
{
    Json::Value record(Json::objectValue);
    record["id"] = toUtf8(event.id);
    record["subject"] = toUtf8(event.subject);
    record["location"] = toUtf8(event.location);
    record["onlinelink"] = toUtf8(event.onlineLink);
    record["onlinelinksrc"] = toUtf8(event.onlineLinkSource);
    record["starttimeUTCinMS"] = milliseconds(event.startTime);
    record["endtimeUTCinMS"] = milliseconds(event.endTime);
    return record;
}

// A decimal integer as a stream reads one: leading white space, an optional sign, digits up to
// the first other character. False without digits or beyond 64 bits.
bool readInteger(const std::string& text, std::int64_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::uint64_t magnitude = 0;
    std::size_t digits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
    }
    if (digits == 0)
        return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

} // namespace

bool CalendarServiceApp::initRestServer()
{
    LOL_INFO << "[CalendarServiceApp::initRestServer] Init rest server";
    for (const std::uint16_t candidate : m_settings.ports) {
        if (!platform::isPortAvailable(candidate, platform::PortKind::Tcp)
            || !platform::isPortAvailable(candidate, platform::PortKind::Udp))
            continue;
        std::unique_ptr<rest::RestServer> server = rest::createRestServer(
            candidate, true, rest::defaultPathValidator, rest::defaultDynamicPathMatcherFactory, HttpServerLimits(),
            [this](const std::string& address, std::uint16_t peerPort, std::uint16_t localPort) {
                return acceptsPeer(address, peerPort, localPort);
            });
        if (server) {
            m_port = server->port();
            m_restServer = std::move(server);
            break;
        }
    }
    if (!m_restServer)
        return false;
    LOL_INFO << "[CalendarServiceApp::initRestServer] Created rest server";
    using Handler = std::string (CalendarServiceApp::*)(const FormFields&, const std::string&);
    const std::pair<const char*, Handler> routes[] = {
        {"/calendar", &CalendarServiceApp::getCalendarData},     {"/quit", &CalendarServiceApp::exitApp},
        {"/init", &CalendarServiceApp::handleHandshakeData},    {"/setattrs", &CalendarServiceApp::setAttributes},
        {"/justQuit", &CalendarServiceApp::justQuit},           {"/version", &CalendarServiceApp::showVersion},
        {"/start", &CalendarServiceApp::startQueryCalendar},    {"/stop", &CalendarServiceApp::stopQueryCalendar},
        {"/forceRefresh", &CalendarServiceApp::forceQueryCalendar}, {"/dbCount", &CalendarServiceApp::getDatabaseCount},
    };
    for (const auto& [path, handler] : routes) {
        m_restServer->registerHandler(
            Method::Post, path,
            rest::RestServer::TextHandler([this, handler = handler](const rest::RestServer::Parameters& query,
                                                                    const std::string& body) {
                // Nothing a request carries may end the service: any failure becomes an error reply.
                try {
                    return (this->*handler)(query, body);
                } catch (const std::exception&) {
                    return status("error");
                }
            }));
    }
    return true;
}

std::string CalendarServiceApp::currentApiKey()
{
    std::lock_guard<std::mutex> lock(m_handshakeMutex);
    return m_apiKey;
}

bool CalendarServiceApp::keyInQueryOrBody(const FormFields& query, const std::string& body)
{
    const std::string apiKey = currentApiKey();
    return verifyClientKey(query, apiKey) || verifyClientKey(parseFormFields(body), apiKey);
}

std::string CalendarServiceApp::getCalendarData(const FormFields& query, const std::string& body)
{
    if (!keyInQueryOrBody(query, body)) {
        LOL_WARNING << "[CalendarServiceApp::getCalendarData] Failed to verify";
        return status("error");
    }
    EventListPtr events;
    {
        std::lock_guard<std::mutex> lock(m_calendarDataMutex);
        events = m_calendarData;
    }
    if (!events) {
        LOL_WARNING << "[CalendarServiceApp::getCalendarData] No calendar event";
        return reply(Json::Value(Json::objectValue));
    }
    LOL_WARNING << "[CalendarServiceApp::getCalendarData] Queried event num: " << events->size();
    Json::Value value(Json::objectValue);
    value["calendars"] = Json::Value(Json::arrayValue);
    for (const CalendarEvent& event : *events)
        value["calendars"].append(meetingRecord(event));
    return reply(value);
}

std::string CalendarServiceApp::exitApp(const FormFields& query, const std::string& body)
{
    if (!keyInQueryOrBody(query, body)) {
        LOL_WARNING << "[CalendarServiceApp::exitApp] Fail to verify";
        return status("error");
    }
    requestQuit();
    LOL_INFO << "[CalendarServiceApp::exitApp] Exiting loop";
    return status("ok");
}

// Asks for the key as well: without it any local program or web page could stop the service.
std::string CalendarServiceApp::justQuit(const FormFields& query, const std::string& body)
{
    if (!keyInQueryOrBody(query, body)) {
        LOL_WARNING << "[CalendarServiceApp::justQuit] Fail to verify";
        return status("error");
    }
    requestQuit();
    LOL_INFO << "[CalendarServiceApp::justQuit] Exiting loop";
    return status("ok");
}

std::string CalendarServiceApp::startQueryCalendar(const FormFields&, const std::string&)
{
    m_queryStopped.exchange(false);
    LOL_INFO << "[CalendarServiceApp::startQueryCalendar] Start calendar query loop";
    wakeQueryLoop();
    return status("ok");
}

// Asks for the key as well: without it any local program or web page could stop the queries.
std::string CalendarServiceApp::stopQueryCalendar(const FormFields& query, const std::string& body)
{
    if (!keyInQueryOrBody(query, body)) {
        LOL_WARNING << "[CalendarServiceApp::stopQueryCalendar] Fail to verify";
        return status("error");
    }
    m_queryStopped.exchange(true);
    LOL_INFO << "[CalendarServiceApp::stopQueryCalendar] Stop calendar query loop";
    return status("ok");
}

std::string CalendarServiceApp::forceQueryCalendar(const FormFields&, const std::string&)
{
    m_queryForced.exchange(true);
    LOL_INFO << "[CalendarServiceApp::forceQueryCalendar] Force calendar query once";
    wakeQueryLoop();
    return status("ok");
}

std::string CalendarServiceApp::showVersion(const FormFields&, const std::string&)
{
    Json::Value value(Json::objectValue);
    value["version"] = m_settings.version;
    LOL_INFO << "[CalendarServiceApp::showVersion] Queried version";
    return reply(value);
}

std::string CalendarServiceApp::getDatabaseCount(const FormFields& query, const std::string& body)
{
    if (!keyInQueryOrBody(query, body)) {
        LOL_WARNING << "[CalendarServiceApp::getDatabaseCount] Failed to verify";
        return status("error");
    }
    if (!m_manager)
        return status("fail");
    const int count = m_manager->getDatabaseCount(m_settings.providerKind);
    Json::Value value(Json::objectValue);
    value["dbcount"] = std::to_string(count);
    value["status"] = "ok";
    LOL_INFO << "[CalendarServiceApp::getDatabaseCount] Database count: " << count;
    return reply(value);
}

std::string CalendarServiceApp::setAttributes(const FormFields& query, const std::string& body)
{
    const std::string apiKey = currentApiKey();
    const FormFields bodyFields = parseFormFields(body);
    const FormFields* attributes = nullptr;
    if (verifyClientKey(bodyFields, apiKey))
        attributes = &bodyFields;
    else if (verifyClientKey(query, apiKey))
        attributes = &query;
    if (!attributes) {
        LOL_WARNING << "[CalendarServiceApp::setAttributes] Failed to verify";
        return status("error");
    }
    Json::Value value(Json::objectValue);
    value["status"] = applyAttributes(*attributes, value) ? "ok" : "failed";
    return reply(value);
}

bool CalendarServiceApp::applyAttributes(const FormFields& attributes, Json::Value& reply)
{
    bool result = true;
    for (const auto& attribute : attributes) { // ascending name order
        if (attribute.first == "freq")
            result = handleQueryFrequency(attributes, reply) && result;
        else if (attribute.first == "multiacc")
            result = handleToggleMultiAccount(attributes, reply) && result;
    }
    return result;
}

bool CalendarServiceApp::handleQueryFrequency(const FormFields& attributes, Json::Value& reply)
{
    std::int64_t seconds = 0;
    if (readInteger(attributes.at("freq"), seconds) && seconds >= 1 && seconds <= 2147483647) {
        setQueryFrequency(seconds);
        return true;
    }
    reply["freq"] = "invalid param";
    LOL_INFO << "[CalendarServiceApp::handleQueryFrequency] incorrect parameters";
    return false;
}

bool CalendarServiceApp::handleToggleMultiAccount(const FormFields& attributes, Json::Value& reply)
{
    if (!m_manager) {
        LOL_WARNING << "[CalendarServiceApp::handleToggleMultiAccount] Calendar manager is null";
        return false;
    }
    const std::string& value = attributes.at("multiacc");
    if (value == "true" || value == "false") {
        LOL_INFO << "[CalendarServiceApp::handleToggleMultiAccount] Toggle multi account: " << value;
        m_manager->setParameters(m_settings.providerKind, {{"multiacc", value}});
        return true;
    }
    reply["multiacc"] = "invalid param";
    LOL_INFO << "[CalendarServiceApp::handleToggleMultiAccount] incorrect parameters";
    return false;
}

} // namespace calendar_service
