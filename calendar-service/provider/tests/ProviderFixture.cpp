#include "ProviderFixture.h"

#include "calendar_service/mapi/MapiLibraryLoader.h"
#include "calendar_service/platform/DynamicLibraries.h"
#include "calendar_service/platform/PlatformConfig.h"
#include "fakemapi/FakeMapiLayout.h"

#include <lol/lol.h>

#include <algorithm>
#include <cstdio>

namespace provider_test {

using namespace calendar_service;

std::string hexTag(ULONG value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

Json::Value namedProperties(const std::vector<std::string>& without)
{
    const struct {
        const char* key;
        int id;
        ULONG tag;
    } all[] = {{"location", 0x8208, tag::location},       {"recur", 0x8216, tag::recur},
               {"stateFlags", 0x8217, tag::stateFlags},   {"recurring", 0x8223, tag::recurring},
               {"tzStruct", 0x8233, tag::tzStruct},       {"tzDescription", 0x8234, tag::tzDescription},
               {"tzDefinition", 0x8260, tag::tzDefinition}, {"commonStart", 0x8516, tag::commonStart},
               {"commonEnd", 0x8517, tag::commonEnd}};
    Json::Value named(Json::arrayValue);
    for (const auto& entry : all) {
        if (std::find(without.begin(), without.end(), entry.key) != without.end())
            continue;
        Json::Value value;
        value["id"] = entry.id;
        value["tag"] = hexTag(entry.tag);
        named.append(value);
    }
    if (std::find(without.begin(), without.end(), "skype") == without.end()) {
        Json::Value value;
        value["name"] = "SkypeTeamsMeetingUrl";
        value["tag"] = hexTag(tag::skype);
        named.append(value);
    }
    return named;
}

Json::Value Meeting::json() const
{
    Json::Value props(Json::objectValue);
    const auto put = [&](ULONG t, const Json::Value& value) { props[hexTag(t)] = value; };
    if (!id.empty())
        put(tag::messageId, id);
    if (!subject.empty())
        put(tag::subject, subject);
    if (!sender.empty())
        put(tag::sender, sender);
    if (location)
        put(tag::location, *location);
    if (!start.empty())
        put(tag::commonStart, start);
    if (!end.empty())
        put(tag::commonEnd, end);
    const std::string pStart = startDate.empty() && startDateLikeStart ? start : startDate;
    const std::string pEnd = endDate.empty() && startDateLikeStart ? end : endDate;
    if (!pStart.empty())
        put(tag::startDate, pStart);
    if (!pEnd.empty())
        put(tag::endDate, pEnd);
    if (!skype.empty())
        put(tag::skype, skype);
    if (!body.empty())
        put(tag::body, body);
    if (!prefix.empty())
        put(tag::subjectPrefix, prefix);
    if (stateFlags)
        put(tag::stateFlags, *stateFlags);
    put(tag::recurring, recurring);
    if (!recurHex.empty())
        put(tag::recur, recurHex);
    if (!tzDescription.empty())
        put(tag::tzDescription, tzDescription);
    Json::Value item;
    item["props"] = props;
    for (const auto& attachment : attachments)
        item["attachments"].append(attachment);
    return item;
}

Json::Value store(const std::string& name, bool isDefault, const std::vector<Meeting>& meetings, const Json::Value& named,
                  const std::string& provider)
{
    Json::Value value;
    value["name"] = name;
    value["default"] = isDefault;
    value["provider"] = provider;
    value["named"] = named;
    value["items"] = Json::Value(Json::arrayValue);
    for (const auto& meeting : meetings)
        value["items"].append(meeting.json());
    return value;
}

namespace {

class CaptureHandler final : public lol::LogHandler {
public:
    void write(int level, const std::string& message, const lol::TimePoint&) override
    {
        LogCapture::instance().add(std::to_string(level) + " " + message);
    }
};

} // namespace

LogCapture& LogCapture::instance()
{
    static LogCapture* capture = [] {
        auto* made = new LogCapture;
        lol::addGlobalHandler(std::make_unique<CaptureHandler>());
        return made;
    }();
    return *capture;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

std::vector<std::string> LogCapture::lines()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

int LogCapture::count(const std::string& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const std::string& line) {
        return line.size() >= message.size() && line.compare(line.size() - message.size(), message.size(), message) == 0;
    }));
}

void LogCapture::add(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(line);
}

struct SharedMapi::State {
    fakemapi_testing::FakeMapiLayout layout;
    platform::PlatformConfig machine;
    std::unique_ptr<platform::DynamicLibraries> libraries = platform::make_dynamic_libraries();
    std::unique_ptr<mapi::MapiLibraryLoader> loader;
    std::unique_ptr<mapi::MapiFunctions> functions;

    template <typename F>
    F* exported(const char* name)
    {
        return reinterpret_cast<F*>(libraries->symbol(loader->GetPrivateMAPI(), name));
    }
};

SharedMapi::SharedMapi() : m_state(new State)
{
    m_state->machine.registry.setValue(platform::RegistryHive::LocalMachine, "Software\\Clients\\Mail", "",
                                       {platform::RegistryValueType::String, u"Outlook", 0});
    m_state->machine.registry.setValue(platform::RegistryHive::LocalMachine, "Software\\Clients\\Mail\\Outlook",
                                       "DllPathEx",
                                       {platform::RegistryValueType::String, fromUtf8(m_state->layout.olmapi32()), 0});
    m_state->loader = std::make_unique<mapi::MapiLibraryLoader>(m_state->machine, *m_state->libraries);
    m_state->functions =
        std::make_unique<mapi::MapiFunctions>(*m_state->loader, *m_state->libraries, mapi::x64MapiExportNames());
}

SharedMapi& SharedMapi::instance()
{
    static SharedMapi* shared = new SharedMapi; // lives as long as the loaded library
    return *shared;
}

mapi::MapiFunctions& SharedMapi::functions() { return *m_state->functions; }

std::string SharedMapi::journal()
{
    auto* f = m_state->exported<const char*()>("FakeMapiJournal");
    return f ? f() : std::string("<no journal>");
}

void SharedMapi::clearJournal()
{
    if (auto* f = m_state->exported<void()>("FakeMapiClearJournal"))
        f();
}

int SharedMapi::liveObjects()
{
    auto* f = m_state->exported<int()>("FakeMapiLiveObjects");
    return f ? f() : -1;
}

int SharedMapi::liveBuffers()
{
    auto* f = m_state->exported<int()>("FakeMapiLiveBuffers");
    return f ? f() : -1;
}

void ProviderTest::SetUp()
{
    m_env.set("FAKEMAPI_SCENARIO", m_dir.file("scenario.json"));
    writeScenario(Json::Value(Json::objectValue));
    SharedMapi::instance().clearJournal();
    LogCapture::instance().clear();
    at(2024, 3, 5, 9, 50);
}

// Nothing that MAPI handed out outlives a test's requests.
void ProviderTest::TearDown()
{
    EXPECT_EQ(SharedMapi::instance().liveObjects(), 0) << SharedMapi::instance().journal();
    EXPECT_EQ(SharedMapi::instance().liveBuffers(), 0);
}

void ProviderTest::writeScenario(const Json::Value& scenario)
{
    Json::StreamWriterBuilder writer;
    testsupport::writeFile(m_dir.file("scenario.json"), Json::writeString(writer, scenario));
}

void ProviderTest::at(int year, int month, int day, int hour, int minute)
{
    m_clock.utc = calendar_test::fileTime(year, month, day, hour, minute);
    m_clock.setLocal(year, month, day, hour, minute);
}

std::unique_ptr<provider::MAPIEventProvider> ProviderTest::makeProvider()
{
    auto made = std::make_unique<provider::MAPIEventProvider>(SharedMapi::instance().functions(), m_clock);
    made->setListener(m_listener);
    return made;
}

EventList ProviderTest::query(const Json::Value& scenario, const std::u16string& mode)
{
    writeScenario(scenario);
    auto provider = makeProvider();
    m_listener->results.clear();
    m_listener->errors.clear();
    provider->requestEvents(0, mode);
    EXPECT_TRUE(m_listener->errors.empty());
    EXPECT_EQ(m_listener->results.size(), 1u);
    if (m_listener->results.size() != 1 || !m_listener->results[0])
        return {};
    return *m_listener->results[0];
}

std::string utf8(const std::u16string& text) { return toUtf8(text); }

std::int64_t unixTime(int year, int month, int day, int hour, int minute)
{
    return calendar_test::unixSeconds(year, month, day, hour, minute) * 10'000'000;
}

} // namespace provider_test
