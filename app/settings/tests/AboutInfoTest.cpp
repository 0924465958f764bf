/*
 * Checks the map AboutInfo builds for display from two sources: values pushed in through its
 * setters, and values it pulls from the core, such as state, connection method, room name and the
 * discovered base units. Each test drives a fake core by assigning its public fields, then asks
 * for the map again, so a change in the core has to show without telling AboutInfo. The last test
 * listens to the thread's logger instead.
 */
#include "settings/AboutInfo.h"
#include "core/IClientCore.h"
#include "discovery/BaseunitListModel.h"

#include <lol/lol.h>

#include <gtest/gtest.h>

using client::AboutInfo;

namespace {

// Answers derive from the public fields below, so mfIsConnected and mfGetAppState cannot disagree.
// The tests make their own AboutInfo on this core and leave the `about` member alone.
class FakeCore : public IClientCore {
public:
    QString mfGetMeetingRoomName() override { return roomName; }
    QString mfGetClientVersion() override { return QStringLiteral("04.32.00.0013"); }
    bool mfIsConnected() override { return state == READYTOSHARE || state == SHARING; }
    QString mfGetApplicationState() override { return applicationStateText(state); }
    std::shared_ptr<BaseunitListModel> mfGetBaseUnitList() override { return list; }
    ApplicationState mfGetAppState() override { return state; }
    int mfGetConnectionMethod() override { return method; }
    void mfGetBaseUnitAddress(QString& address, quint16& port) override
    {
        address = this->address;
        port = 6542;
    }
    AboutInfo& mfGetAboutInfo() override { return about; }

    QString roomName = QStringLiteral("Board room");
    ApplicationState state = INACTIVE;
    int method = NONE;
    QString address = QStringLiteral("192.0.2.10");
    std::shared_ptr<BaseunitListModel> list = std::make_shared<BaseunitListModel>();
    // Declared last, so the fields above are already built when AboutInfo receives the pointer to
    // this core.
    AboutInfo about{this};
};

// Adds one discovered base unit. AboutInfo finds its entry by comparing the meeting room name with
// the core's room name, so `name` decides whether the entry is used.
void list(BaseunitListModel& model, const char* name, const char* wired, const char* wireless, const char* serial)
{
    BaseunitListModel::Item item;
    item.meetingRoomName = name;
    item.wiredIP = wired;
    item.wirelessIP = wireless;
    item.serialNumber = serial;
    model.insertOrUpdate(item, false);
}

} // namespace

TEST(AboutInfo, ProductNamesAndHardwareSuffix)
{
    struct Case {
        const char* reported;
        const char* hardware;
        const char* shown;
        const char* withHardware;
    };
    // The name lookup is case-sensitive: "q7orca" is shown as reported, yet hardware 2.0 still
    // adds Gen2 to it. Q7HERON with 2.00 gets no suffix.
    const Case cases[] = {
        {"Q7ORCA", "2.0", "TK-4", "TK-4 Gen2"},
        {"Q7HERON", "1.0", "TK-9", "TK-9"},
        {"Q7HERON", "2.00", "TK-9", "TK-9"},
        {"q7orca", "2.0", "q7orca", "q7orca Gen2"},
        {"TK-6", "", "TK-6", "TK-6"},
    };
    FakeCore core;
    // One object serves all rows, so each row also checks that nothing of the previous one
    // remains: the empty hardware version of the last row has to drop the Gen2 of the row before.
    AboutInfo about(&core);
    for (const Case& c : cases) {
        about.setBaseUnitProductName(c.reported);
        about.setBaseUnitHardwareVersion(c.hardware);
        const QVariantMap map = about.toVariantMap();
        EXPECT_EQ(map.value("baseUnitProductName").toString(), c.shown) << c.reported;
        EXPECT_EQ(map.value("baseUnitProductNameWithHardwareVersion").toString(), c.withHardware) << c.reported;
        // The getter returns the name as reported; only the map carries the display name.
        EXPECT_EQ(about.getBaseUnitProductName(), c.reported);
    }
    EXPECT_TRUE(AboutInfo(nullptr).toVariantMap().isEmpty());
}

TEST(AboutInfo, AddressByStateAndMethod)
{
    struct Case {
        IClientCore::ApplicationState state;
        int method;
        const char* wired;
        const char* accessPoint;
        const char* clientMode;
        const char* expected;
    };
    const Case cases[] = {
        {IClientCore::INACTIVE, IClientCore::BUTTON, "10.0.0.1", "", "", ""},
        {IClientCore::CONNECTINGWITHBASEUNIT, IClientCore::NETWORK, "", "", "", ""},
        {IClientCore::READYTOSHARE, IClientCore::BUTTON, "10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.1"},
        {IClientCore::SHARING, IClientCore::BUTTON, "", "10.0.0.2", "10.0.0.3", "10.0.0.3"},
        {IClientCore::SHARING, IClientCore::BUTTON, "", "10.0.0.2", "", "10.0.0.2"},
        {IClientCore::SHARING, IClientCore::BUTTON, "", "", "", "172.16.0.9"},    // from the discovered list
        {IClientCore::SHARING, IClientCore::NETWORK, "10.0.0.1", "", "", "192.0.2.10"},
        {IClientCore::READYTOSHARE, IClientCore::HYBRID, "", "", "", "192.0.2.10"},
    };
    FakeCore core;
    list(*core.list, "Other", "172.16.0.1", "", "S-1");
    list(*core.list, "Board room", "", "172.16.0.9", "S-2");
    AboutInfo about(&core);
    for (const Case& c : cases) {
        core.state = c.state;
        core.method = c.method;
        about.setBaseUnitIPAddresses(c.wired, c.accessPoint, c.clientMode);
        EXPECT_EQ(about.toVariantMap().value("baseUnitAddress").toString(), c.expected)
            << c.state << " " << c.method << " " << c.wired << "|" << c.accessPoint << "|" << c.clientMode;
    }
    // The last row left the core connected by HYBRID with all three set addresses empty. An
    // unknown room does not matter there, but over BUTTON the discovered list was the last source,
    // so nothing remains.
    core.roomName = "Nowhere";
    EXPECT_EQ(about.toVariantMap().value("baseUnitAddress").toString(), "192.0.2.10");
    core.method = IClientCore::BUTTON;
    EXPECT_EQ(about.toVariantMap().value("baseUnitAddress").toString(), "");
}

TEST(AboutInfo, SerialNumberAndClear)
{
    FakeCore core;
    list(*core.list, "Board room", "", "", "S-2");
    AboutInfo about(&core);
    // With no serial number set, the discovered entry supplies it; a number set later takes
    // precedence until clear().
    EXPECT_EQ(about.getBaseUnitSerialNumber(), "S-2");
    about.setBaseUnitSerialNumber("S-9");
    about.setButtonVersion("1.2");
    about.setButtonSerialNumber("B-1");
    about.setButtonMacAddress("aa:bb");
    about.setBaseUnitVersion("5.0");
    EXPECT_EQ(about.toVariantMap().value("baseUnitSerialNumber").toString(), "S-9");
    about.clear();
    const QVariantMap map = about.toVariantMap();
    for (const char* key : {"baseUnitVersion", "baseUnitHardwareVersion", "baseUnitProductName", "buttonVersion",
                            "buttonSerialNumber", "buttonMacAddress", "baseUnitAddress"})
        EXPECT_EQ(map.value(key).toString(), "") << key;
    EXPECT_EQ(map.value("baseUnitSerialNumber").toString(), "S-2"); // from the discovered list again
    EXPECT_EQ(map.value("clientVersion").toString(), "04.32.00.0013");
    EXPECT_EQ(map.value("clientBuildDate").toString(), QString(__DATE__).size() == 11 ? AboutInfo::buildDate() : "");
    EXPECT_EQ(AboutInfo::buildDate().size(), 11);
    // Pins the number of keys, so adding or removing an entry of the map means changing this count
    // too.
    EXPECT_EQ(map.size(), 12);
}

TEST(AboutInfo, ProductNameChangeLoggedOnce)
{
    struct Capture : lol::LogHandler {
        void write(int, const std::string& message, const lol::TimePoint&) override { lines += message + "\n"; }
        std::string lines;
    };
    auto capture = std::make_unique<Capture>();
    // The logger takes ownership of the handler, so a plain pointer is kept to read the captured
    // lines.
    Capture* seen = capture.get();
    lol::getThreadLogger().addHandler(std::move(capture));
    FakeCore core;
    AboutInfo about(&core);
    about.setBaseUnitProductName("Q7ORCA");
    about.setBaseUnitProductName("Q7ORCA");
    const std::string line = "[client::AboutInfo::setBaseUnitProductName] Product name: Q7ORCA\n";
    const size_t first = seen->lines.find(line);
    ASSERT_NE(first, std::string::npos) << seen->lines;
    // Searching from one past the first hit finds a second copy of the line, which would mean that
    // setting an unchanged name logs again.
    EXPECT_EQ(seen->lines.find(line, first + 1), std::string::npos);
}
