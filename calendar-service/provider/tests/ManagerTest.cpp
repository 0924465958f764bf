// The calendar manager between the application and its provider.

#include "ProviderFixture.h"

#include "calendar_service/WinCalendarServiceManagerImpl.h"
#include "calendar_service/platform/Registry.h"

using namespace calendar_service;
using provider_test::LogCapture;

namespace {

class StubProvider final : public CalendarEventProvider {
public:
    void requestEvents(int requestId, const std::u16string& queryMode) override
    {
        requests.push_back({requestId, queryMode});
        auto listener = m_listener.lock();
        if (!listener)
            return;
        if (fail) {
            listener->onError(requestId, u"stub failed");
        } else {
            auto events = std::make_shared<EventList>();
            events->emplace_back(u"<id>", 0);
            listener->onRequestedEventsReady(requestId, events);
        }
    }
    void setListener(std::shared_ptr<EventProviderListener> listener) override { m_listener = listener; }
    void setParameters(const std::map<std::string, std::string>& p) override { parameters.push_back(p); }
    int getDatabaseCount() override { return 4; }

    std::vector<std::pair<int, std::u16string>> requests;
    std::vector<std::map<std::string, std::string>> parameters;
    bool fail = false;

private:
    std::weak_ptr<EventProviderListener> m_listener;
};

class RecordingAppListener final : public CalendarServiceManager::CalenderServiceManagerListener {
public:
    void onRequestEventsReady(int requestId, EventListPtr events) override { ready.push_back({requestId, events}); }
    void onEventAdded(int, std::shared_ptr<const CalendarEvent>) override {}
    void onEventChanged(int, std::shared_ptr<const CalendarEvent>) override {}
    void onError(int requestId, const std::u16string& message) override { errors.push_back({requestId, message}); }

    std::vector<std::pair<int, EventListPtr>> ready;
    std::vector<std::pair<int, std::u16string>> errors;
};

struct ManagerSetup {
    platform::Registry registry;
    StubProvider* provider = nullptr;
    int factoryCalls = 0;
    bool factoryGivesNothing = false;

    explicit ManagerSetup(bool outlook = true)
    {
        if (outlook)
            registry.addKey(platform::RegistryHive::ClassesRoot, "Outlook.Application");
        LogCapture::instance().clear();
    }

    std::unique_ptr<CalendarServiceManager> make()
    {
        return CalendarServiceManager::create(registry, [this](ProviderType kind) -> std::unique_ptr<CalendarEventProvider> {
            ++factoryCalls;
            if (factoryGivesNothing || kind != ProviderType::Mapi)
                return nullptr;
            auto made = std::make_unique<StubProvider>();
            provider = made.get();
            return made;
        });
    }
};

} // namespace

TEST(Manager, WithoutOutlookNothingIsAsked)
{
    ManagerSetup setup(false);
    auto manager = setup.make();
    auto listener = std::make_shared<RecordingAppListener>();
    manager->setListener(listener);
    manager->requestEvents(0, u"ongoingandnear", ProviderType::Mapi);
    manager->setParameters(ProviderType::Mapi, {{"multiacc", "true"}});
    EXPECT_EQ(manager->getDatabaseCount(ProviderType::Mapi), 0);
    EXPECT_EQ(setup.factoryCalls, 0);
    EXPECT_TRUE(listener->ready.empty());
    EXPECT_TRUE(listener->errors.empty());
    EXPECT_EQ(LogCapture::instance().lines(), std::vector<std::string>{"4 [CalendarService] Outlook is not installed."});
}

TEST(Manager, ProviderThatCannotBeMadeLeavesTheManagerIdle)
{
    ManagerSetup setup;
    setup.factoryGivesNothing = true;
    auto manager = setup.make();
    manager->requestEvents(0, u"ongoingandnear", ProviderType::Mapi);
    EXPECT_EQ(manager->getDatabaseCount(ProviderType::Mapi), 0);
    EXPECT_EQ(LogCapture::instance().count("[CalendarService] Windows Calendar Manager: Fail to initialize MAPI provider."), 1);
}

TEST(Manager, PassesRequestsDownAndResultsUp)
{
    ManagerSetup setup;
    auto manager = setup.make();
    ASSERT_TRUE(setup.provider);
    auto listener = std::make_shared<RecordingAppListener>();
    manager->setListener(listener);

    manager->requestEvents(42, u"ongoingandnear", ProviderType::Mapi);
    ASSERT_EQ(listener->ready.size(), 1u);
    EXPECT_EQ(listener->ready[0].first, 42);
    ASSERT_TRUE(listener->ready[0].second);
    EXPECT_EQ(listener->ready[0].second->size(), 1u);
    EXPECT_EQ(setup.provider->requests, (std::vector<std::pair<int, std::u16string>>{{42, u"ongoingandnear"}}));

    setup.provider->fail = true;
    manager->requestEvents(-3, u"ongoingandnear", {ProviderType::Mapi, ProviderType::Mapi});
    EXPECT_EQ(listener->errors, (std::vector<std::pair<int, std::u16string>>{{-3, u"stub failed"}, {-3, u"stub failed"}}));

    manager->setParameters(ProviderType::Mapi, {{"multiacc", "false"}});
    EXPECT_EQ(setup.provider->parameters.size(), 1u);
    EXPECT_EQ(manager->getDatabaseCount(ProviderType::Mapi), 4);
    EXPECT_TRUE(manager->providersInUse().empty());
}

TEST(Manager, ResultsForAListenerThatIsGoneAreDropped)
{
    ManagerSetup setup;
    auto manager = setup.make();
    auto listener = std::make_shared<RecordingAppListener>();
    manager->setListener(listener);
    listener.reset();
    LogCapture::instance().clear();
    manager->requestEvents(0, u"ongoingandnear", ProviderType::Mapi);
    EXPECT_EQ(LogCapture::instance().lines(),
              (std::vector<std::string>{"6 [WinCalendarServiceManagerImpl::EventHandler::onRequestedEventsReady]",
                                        "6 [WinCalendarServiceManagerImpl::onRequestedEventsReady]",
                                        "6 [WinCalendarServiceManagerImpl::notifyRequestEventsReady]"}));
}
