// The Button side of the connection: choosing a Button and its variant with the correlation id, the
// push button's clicks and long presses on a manual clock, and the room-dock peripherals.
#include "FakeProtocol.h"
#include "LogLines.h"

#include "clock/tests/ManualTimerSource.h"
#include "connection/BaseUnitConnection.h"
#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionVariants.h"
#include "connection/DongleListenerQtAdapter.h"
#include "connection/PeripheralStateController.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace connectiontest;

namespace {

class FakePeripherals : public donglecontroller::PeripheralStateController {
public:
    void setListener(std::weak_ptr<Listener> listener) override { this->listener = listener; }
    bool requestOwnership() override { return false; }
    std::weak_ptr<Listener> listener;
};

// Button variants of a scripted outcome: a Gen2/Gen3 Button whose path is in `inUse` fails to
// initialise; a Gen4 variant succeeds when `gen4Ready`. Each creation and deletion is journalled.
struct ButtonScript {
    QStringList inUse;
    bool gen4Ready = true;
    std::shared_ptr<FakePeripherals> peripherals = std::make_shared<FakePeripherals>();
};
ButtonScript& buttons()
{
    static ButtonScript s;
    return s;
}

class FakeButtonVariant : public client::BaseUnitConnectionMediator {
public:
    explicit FakeButtonVariant(const client::VariantRequest& request)
        : BaseUnitConnectionMediator(request.listener, request.settings), m_request(request)
    {
        journal().add(name() + " made");
        m_peripheralStateController = buttons().peripherals;
    }
    ~FakeButtonVariant() override { journal().add(name() + " deleted"); }
    QString name() const
    {
        return m_request.kind == client::VariantKind::ButtonGen4 ? QStringLiteral("Gen4")
                                                                  : QStringLiteral("Gen3 ") + m_request.button;
    }
    bool initialise() override
    {
        if (m_request.kind == client::VariantKind::ButtonGen4)
            return buttons().gen4Ready;
        return !buttons().inUse.contains(m_request.button);
    }
    bool isButtonConnection() override { return true; }
    EDSAbstractConnection* addConnection(QString) override { return nullptr; }

private:
    client::VariantRequest m_request;
};

class ButtonFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        script() = VariantScript{};
        script().button = true;
        buttons() = ButtonScript{};
        client::setVariantFactory(
            [](const client::VariantRequest& request) -> std::unique_ptr<client::BaseUnitConnectionMediator> {
                if (request.kind == client::VariantKind::Network)
                    return std::make_unique<FakeVariant>(request);
                if (request.kind == client::VariantKind::Button || request.kind == client::VariantKind::ButtonGen4)
                    return std::make_unique<FakeButtonVariant>(request);
                return nullptr;
            });
        journal().take();
        takeLines();
    }
    void TearDown() override
    {
        client::setButtonFinder(nullptr);
        client::setVariantFactory(nullptr);
    }
    static void plug(QList<USBDeviceMetaData> list)
    {
        client::setButtonFinder([list] { return list; });
    }
    static int count(const std::vector<std::string>& lines, const std::string& text)
    {
        int n = 0;
        for (const auto& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    }
};

} // namespace

TEST_F(ButtonFixture, ButtonChoiceTriesEachButtonWithAFreshCorrelationId)
{
    struct Case {
        const char* name;
        QList<USBDeviceMetaData> plugged;
        bool gen4Ready;
        QStringList journal;
        QString prefix; // of the correlation id announced; empty: none announced
        int userMessages;
    };
    const QList<Case> cases{
        {"Gen3 in use, Gen4 ready",
         {{1, "gen3-a"}, {2, "gen4-a"}},
         true,
         {"Gen3 gen3-a made", "Gen3 gen3-a deleted", "Gen4 made"},
         "ButtonGen4-",
         0},
        {"Gen2 free", {{0, "gen2-a"}}, true, {"Gen3 gen2-a made"}, "ButtonGen2-", 0},
        {"unknown kind skipped", {{7, "x"}, {1, "gen3-b"}}, true, {"Gen3 gen3-b made"}, "ButtonGen3-", 0},
        {"all in use",
         {{1, "gen3-a"}, {2, "gen4-a"}},
         false,
         {"Gen3 gen3-a made", "Gen3 gen3-a deleted", "Gen4 made", "Gen4 deleted"},
         {},
         1},
        {"none", {}, true, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buttons().inUse = QStringList{QStringLiteral("gen3-a")};
        buttons().gen4Ready = c.gen4Ready;
        plug(c.plugged);
        BaseUnitConnection connection{BaseUnitConnectionSettings{}};
        QSignalSpy ids(&connection, &BaseUnitConnection::correlationIdReceived);
        QSignalSpy disconnected(&connection, &BaseUnitConnection::sgDisconnected);
        QSignalSpy messages(&connection, &BaseUnitConnection::sgUserMessage);
        journal().take();
        connection.mpCreateDongleConnectionClient();
        EXPECT_EQ(journal().take().filter(QRegularExpression("^Gen")), c.journal);
        // Failures reach sgDisconnected(0) only on the next turn of the event loop.
        EXPECT_EQ(disconnected.count(), 0);
        QCoreApplication::processEvents();
        if (c.prefix.isEmpty()) {
            EXPECT_EQ(ids.count(), 0);
            ASSERT_EQ(disconnected.count(), 1);
            EXPECT_EQ(disconnected.at(0).at(0).toInt(), 0);
            EXPECT_EQ(connection.variant(), nullptr);
        } else {
            ASSERT_EQ(ids.count(), 1);
            const QString id = ids.at(0).at(0).toString();
            EXPECT_TRUE(QRegularExpression("^" + c.prefix + "\\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\\}$")
                            .match(id)
                            .hasMatch())
                << id.toStdString();
            EXPECT_EQ(connection.protocolSettings()->connectionSettings().correlationId, id);
            EXPECT_EQ(disconnected.count(), 0);
            EXPECT_FALSE(buttons().peripherals->listener.expired());
        }
        ASSERT_EQ(messages.count(), c.userMessages);
        if (c.userMessages) {
            EXPECT_EQ(messages.at(0).at(0).toString(), QStringLiteral("All Buttons are in use by another application."));
            EXPECT_EQ(messages.at(0).at(1).toString(), QStringLiteral("buttoninuse"));
            EXPECT_EQ(messages.at(0).at(2).toInt(), 10000);
        }
    }
}

TEST_F(ButtonFixture, AGen4IdReplacesTheCorrelationIdWithoutAnnouncingIt)
{
    plug({{2, "gen4"}});
    BaseUnitConnectionSettings settings;
    settings.correlationIdCount = 3;
    BaseUnitConnection connection{settings};
    QSignalSpy ids(&connection, &BaseUnitConnection::correlationIdReceived);
    connection.mpCreateDongleConnectionClient();
    ASSERT_EQ(ids.count(), 1);
    connection.buttonListener()->onDongleCorrelationIdReceived(QStringLiteral("abc"));
    EXPECT_EQ(connection.protocolSettings()->connectionSettings().correlationId, QStringLiteral("ButtonGen4-abc/3"));
    EXPECT_EQ(ids.count(), 1);
}

TEST_F(ButtonFixture, PushButtonClicksLongPressesAndQuickRePresses)
{
    auto clock = std::make_shared<managertest::ManualTimerSource>();
    BaseUnitConnection connection{BaseUnitConnectionSettings{}, clock};
    connection.mpCreateNetworkConnectionClient(QStringLiteral("127.0.0.1"), 6542, QString());
    auto protocol = script().last.lock();
    ASSERT_TRUE(protocol);
    QSignalSpy stop(&connection, &BaseUnitConnection::sgStopSharingFromButton);
    QSignalSpy pressed(&connection, &BaseUnitConnection::sgMainButtonPressed);
    QSignalSpy longPressed(&connection, &BaseUnitConnection::sgMainButtonLongPressed);
    auto press = [&](int heldMs) {
        connection.buttonListener()->onDongleButtonPressed();
        QCoreApplication::processEvents();
        clock->advance(heldMs);
        connection.buttonListener()->onDongleButtonReleased();
        QCoreApplication::processEvents();
    };
    const QString desktop = QStringLiteral("setContentSourceRequest({\"sourceType\":\"Desktop\"})");
    clock->advance(1000);
    journal().take();

    // Add, remove (with sgStopSharingFromButton), add: presses 1 s apart, each 100 ms long.
    press(100);
    EXPECT_EQ(journal().take().filter(QRegularExpression("Desktop|Display")), (QStringList{desktop, "mpAddToDisplay(0)"}));
    EXPECT_EQ(connection.onDisplayState(), BaseUnitConnection::ADDINGTODISPLAY);
    clock->advance(1000);
    press(100);
    EXPECT_EQ(journal().take().filter(QRegularExpression("Desktop|Display")), QStringList{"mpRemoveFromDisplay"});
    EXPECT_EQ(stop.count(), 1);
    clock->advance(1000);
    press(100);
    EXPECT_EQ(journal().take().filter(QRegularExpression("Desktop|Display")), (QStringList{desktop, "mpAddToDisplay(0)"}));

    // A press within 900 ms of the previous one does nothing at its release; the next one acts.
    clock->advance(500);
    press(100);
    EXPECT_TRUE(journal().take().filter(QRegularExpression("Desktop|Display")).isEmpty());
    EXPECT_EQ(stop.count(), 1);
    clock->advance(1000);
    press(100);
    EXPECT_EQ(journal().take().filter(QRegularExpression("Desktop|Display")), QStringList{"mpRemoveFromDisplay"});
    EXPECT_EQ(stop.count(), 2);

    // Held 3.2 s: two long presses (at 1.5 and 3 s), no click at the release; the second finds the
    // share of the first starting and asks for no second one.
    clock->advance(1000);
    press(3200);
    EXPECT_EQ(journal().take().filter(QRegularExpression("Desktop|Display")),
              (QStringList{desktop, "mpAddToDisplay(1)", desktop}));
    EXPECT_EQ(longPressed.count(), 2);
    EXPECT_EQ(pressed.count(), 6);

    // A release without a press and a second press are logged and ignored.
    takeLines();
    connection.buttonListener()->onDongleButtonReleased();
    QCoreApplication::processEvents();
    connection.buttonListener()->onDongleButtonPressed();
    connection.buttonListener()->onDongleButtonPressed();
    QCoreApplication::processEvents();
    const auto lines = takeLines();
    EXPECT_EQ(count(lines, "[mpOnDongleButtonReleased] already released?!!"), 1);
    EXPECT_EQ(count(lines, "[mpOnDongleButtonPressed] already pressed?!!"), 1);
}

TEST_F(ButtonFixture, AClickRightAfterTheConnectionIsMadeCountsAsAQuickRePress)
{
    auto clock = std::make_shared<managertest::ManualTimerSource>();
    clock->advance(5000);
    BaseUnitConnection connection{BaseUnitConnectionSettings{}, clock};
    connection.mpCreateNetworkConnectionClient(QStringLiteral("127.0.0.1"), 6542, QString());
    journal().take();
    clock->advance(300);
    connection.buttonListener()->onDongleButtonPressed();
    QCoreApplication::processEvents();
    clock->advance(100);
    connection.buttonListener()->onDongleButtonReleased();
    QCoreApplication::processEvents();
    EXPECT_TRUE(journal().take().filter(QRegularExpression("Display")).isEmpty());
}

TEST_F(ButtonFixture, PeripheralEventsBecomeConferenceSignals)
{
    plug({{2, "gen4"}});
    BaseUnitConnection connection{BaseUnitConnectionSettings{}};
    connection.mpCreateDongleConnectionClient();
    auto listener = buttons().peripherals->listener.lock();
    ASSERT_TRUE(listener);
    QStringList seen;
    for (auto signal : {&BaseUnitConnection::conferenceDeviceCreated, &BaseUnitConnection::conferenceDeviceRemoved,
                        &BaseUnitConnection::conferenceStreamStart, &BaseUnitConnection::conferenceStreamStop}) {
        QObject::connect(&connection, signal, &connection,
                         [&seen, signal](QString kind, QString device) {
                             const char* name = signal == &BaseUnitConnection::conferenceDeviceCreated   ? "created"
                                                : signal == &BaseUnitConnection::conferenceDeviceRemoved ? "removed"
                                                : signal == &BaseUnitConnection::conferenceStreamStart   ? "start"
                                                                                                         : "stop";
                             seen << QStringLiteral("%1 %2 %3").arg(name, kind, device);
                         });
    }
    struct Case {
        int type, status;
        const char* seen;
        const char* error;
    };
    for (const Case& c : {Case{1, 2, "created Button Microphone", nullptr}, Case{0, 3, "removed Button Camera", nullptr},
                          Case{2, 4, "start Button Speaker", nullptr}, Case{1, 5, "stop Button Microphone", nullptr},
                          Case{2, 6, nullptr, nullptr}, Case{0, 1, nullptr, nullptr},
                          Case{3, 2, nullptr, "Unknown device type received, type: 3"},
                          Case{0, 7, nullptr, "Unknown status received, status: 7"},
                          Case{0, -1, nullptr, "Unknown status received, status: -1"}}) {
        seen.clear();
        takeLines();
        listener->onRoomdockStatusChange(c.type, c.status);
        EXPECT_EQ(seen, c.seen ? QStringList{c.seen} : QStringList{}) << c.type << "," << c.status;
        if (c.error) {
            EXPECT_EQ(count(takeLines(),
                            std::string("[BaseUnitConnection::ButtonPeripheralListener::onRoomdockStatusChange] ") + c.error),
                      1);
        }
    }
}
