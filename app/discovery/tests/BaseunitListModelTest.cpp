// The Base Unit list: merging entries of one Base Unit, which entry is shown, the order of rows,
// removal, and what QML reads. The model tester watches every change.
#include "ListModelFixture.h"

#include "sslogger/SSUnit.h"

#include <QJsonArray>
#include <QSignalSpy>

using findertest::column;
using findertest::discovered;
using findertest::ListModel;
using findertest::scanned;
using findertest::settle;

namespace {

// Counts the model's signals from the moment it is built, so a test creates it after the inserts
// that it does not want counted.
struct Spies {
    explicit Spies(BaseunitListModel& model)
        : inserts(&model, &BaseunitListModel::onInsertNewBaseunit)
        , updates(&model, &BaseunitListModel::onUpdateBaseunit)
        , replaces(&model, &BaseunitListModel::onReplaceBaseunit)
        , removes(&model, &BaseunitListModel::onRemoveBaseunitByBssid)
        , counts(&model, &BaseunitListModel::countChanged)
    {
    }
    // Leaves out countChanged, which reports the number of rows and is checked on its own.
    int storeSignals() const { return inserts.count() + updates.count() + replaces.count() + removes.count(); }
    QSignalSpy inserts, updates, replaces, removes, counts;
};

} // namespace

// The two entries are recognised as one Base Unit by the serial number S1, since their BSSIDs
// differ. The merged entry takes the new BSSID but stays reachable by the old one.
TEST_F(ListModel, DiscoveryDataMergesIntoTheScanEntryAndALaterScanOfTheOldBssidIsANewEntry)
{
    struct Case {
        int quality;
        int rssi;
        QStringList shownBssids;
    };
    // The second scan entry replaces the first in the shown list when its signal is better.
    const Case cases[] = {{90, -50, {"AAAAAAAAAAAA"}}, {70, -65, {"G1"}}};
    for (const Case& c : cases) {
        // SetUp and TearDown are called by hand so that each case has a model of its own; entries
        // left over from the first case would break the counts of the second.
        SetUp();
        model->insertOrUpdate(scanned("AAAAAAAAAAAA", 80, -60, "S1"), true);
        settle();
        Spies spies(*model);
        model->insertOrUpdate(discovered("G1", "S1", "Room 1", "10.0.0.5"), false);
        settle();
        // The merge changes the BSSID, address and name of the entry, yet it is neither an insert
        // nor an update, replacement or removal to the listeners.
        EXPECT_EQ(spies.storeSignals(), 0);
        ASSERT_EQ(model->items().size(), 1u);
        const auto merged = model->items().front();
        EXPECT_EQ(merged->bssid, "G1");
        EXPECT_EQ(merged->wiredIP, "10.0.0.5");
        EXPECT_EQ(merged->meetingRoomName, "Room 1");
        EXPECT_TRUE(merged->networkDiscovered);
        // Kept from the scan: discovery data must not wipe the signal.
        EXPECT_EQ(merged->rssi, -60);
        ASSERT_NE(model->findByBssid("AAAAAAAAAAAA"), nullptr); // the old key still finds it
        EXPECT_EQ(model->findByBssid("AAAAAAAAAAAA")->bssid, "G1");
        EXPECT_EQ(column(*model, "ip"), QStringList{"10.0.0.5"});

        // Although the old BSSID still finds the merged entry, a scan of it is stored as a second
        // one. Its 90 / -50 beats the merged 80 / -60 and takes the row; 70 / -65 loses and stays
        // hidden behind G1.
        model->insertOrUpdate(scanned("AAAAAAAAAAAA", c.quality, c.rssi, "S1"), true);
        settle();
        EXPECT_EQ(model->items().size(), 2u) << c.quality;
        EXPECT_EQ(column(*model, "bssid"), c.shownBssids) << c.quality;
        TearDown();
    }
}

// Both radios stay in the store, and the serial number S2 gives them one row between them. The
// case 50 / -60 shows that a higher RSSI wins even with a lower quality, and the case 60 / -70
// that a tie keeps the entry already shown.
TEST_F(ListModel, OfTwoRadiosWithOneSerialNumberTheBetterSignalIsShown)
{
    struct Case {
        int quality;
        int rssi;
        bool replaces;
    };
    // Against the shown 60 / -70: a higher RSSI or a higher quality replaces it.
    const Case cases[] = {{60, -65, true}, {50, -60, true}, {60, -70, false}, {50, -75, false}};
    for (const Case& c : cases) {
        SetUp();
        model->insertOrUpdate(scanned("A00000000001", 60, -70, "S2"), true);
        model->insertOrUpdate(scanned("B00000000002", c.quality, c.rssi, "S2"), true);
        settle();
        const QString shown = c.replaces ? "B00000000002" : "A00000000001";
        EXPECT_EQ(model->items().size(), 2u) << c.quality << "/" << c.rssi;
        EXPECT_EQ(column(*model, "bssid"), QStringList{shown}) << c.quality << "/" << c.rssi;
        // Exactly the entry that has the row is marked visible.
        for (const auto& entry : model->items())
            EXPECT_EQ(entry->visible, entry->bssid == shown) << entry->bssid.toStdString();
        TearDown();
    }
}

// Inserted out of order, so that the sorting has work to do. Quality 80 appears twice and RSSI
// decides (-55 before -60); the last two tie on both, and "alpha" comes before "Beta" only if case
// is ignored, as capitals sort first by character code. Without serial numbers no entry hides
// another.
TEST_F(ListModel, RowsAreSortedByQualityThenRssiThenNameInAnyCase)
{
    model->insertOrUpdate(scanned("000000000001", 40, -70, "", "Low"), true);
    model->insertOrUpdate(scanned("000000000002", 80, -60, "", "Second"), true);
    model->insertOrUpdate(scanned("000000000003", 80, -55, "", "First"), true);
    model->insertOrUpdate(scanned("000000000004", 30, -80, "", "Beta"), true);
    model->insertOrUpdate(scanned("000000000005", 30, -80, "", "alpha"), true);
    settle();
    EXPECT_EQ(column(*model, "name"), (QStringList{"First", "Second", "Low", "alpha", "Beta"}));
    EXPECT_EQ(column(*model, "quality"), (QStringList{"80", "80", "40", "30", "30"}));
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->property("count").toInt(), 5);
}

// The match is exact and depends on case: "Q7ORCA" becomes "TK-6", while "q7orca" passes through
// unchanged, as does an empty name.
TEST_F(ListModel, ProductCodeNamesShowAsTheNamesUsersKnow)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Q7ORCA", "TK-6"}, {"TK-4", "TK-6"},       {"Q7HERON", "TK-9"}, {"q7orca", "q7orca"},
        {"tk-4", "tk-4"},   {"q7heron", "q7heron"}, {"TK-9", "TK-9"},    {"", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Pads the counter with zeros to 12 digits, 1 becoming "000000000001", so that every case
        // is an entry of its own.
        BaseunitListModel::Item item = scanned(qPrintable(QStringLiteral("%1").arg(++n, 12, 10, QLatin1Char('0'))), 50, -75);
        item.productName = c.first;
        model->insertOrUpdate(item, true);
        settle();
        // All entries have the same signal, so the growing numbers are what puts the newest one in
        // the last row.
        EXPECT_EQ(model->get(model->rowCount() - 1).value("productName").toString(), c.second) << c.first;
    }
}

// A new name alone is stored without any signal, so a view sees it only when it reads the row
// again. Code that relies on signals must not expect one for changes of text.
TEST_F(ListModel, ATextOnlyUpdateEmitsNothingAndShowsAtTheNextRead)
{
    model->insertOrUpdate(scanned("CCCCCCCCCCCC", 70, -65, "", "Old name"), true);
    settle();
    Spies spies(*model);
    BaseunitListModel::Item renamed = scanned("CCCCCCCCCCCC", 70, -65, "", "New name");
    model->insertOrUpdate(renamed, true);
    settle();
    EXPECT_EQ(spies.storeSignals(), 0);
    EXPECT_EQ(spies.counts.count(), 0);
    EXPECT_EQ(column(*model, "name"), QStringList{"New name"});
    // A changed signal moves the row and is announced.
    model->insertOrUpdate(scanned("CCCCCCCCCCCC", 40, -80), true);
    settle();
    EXPECT_EQ(spies.updates.count(), 1);
    EXPECT_EQ(column(*model, "quality"), QStringList{"40"});
}

// Also covers keys that match nothing: an unknown or empty key must not be taken for an entry that
// lacks one.
TEST_F(ListModel, RemovalDropsEveryKeyOfTheEntryAndShowsTheBestHiddenEntryOfTheBaseUnit)
{
    Spies spies(*model);
    model->removeByBssid("NOSUCHKEY");
    model->removeByBssid("");
    settle();
    EXPECT_EQ(spies.removes.count(), 0);

    // Entry 1: scanned as A, then reported by discovery as G (keys A, G and serial S3). Entries 2 and
    // 3: other radios of the same Base Unit with weaker signals, hidden behind it.
    model->insertOrUpdate(scanned("A00000000003", 90, -50, "S3"), true);
    // Merged with the entry above through S3, so four entries are stored, not five.
    model->insertOrUpdate(discovered("G3", "S3", "Room 3"), false);
    model->insertOrUpdate(scanned("B00000000003", 50, -75, "S3"), true);
    model->insertOrUpdate(scanned("C00000000003", 60, -70, "S3"), true);
    model->insertOrUpdate(scanned("D00000000004", 20, -90, "S4"), true);
    settle();
    EXPECT_EQ(column(*model, "bssid"), (QStringList{"G3", "D00000000004"}));

    spies.counts.clear();
    // Removing by one key must drop the other keys too, or a look-up by the old BSSID would find
    // an entry that is gone. Of the two hidden radios C (60 / -70) now gets the row, being better
    // than B (50 / -75).
    model->removeByBssid("G3");
    settle();
    EXPECT_EQ(model->findByBssid("A00000000003"), nullptr);
    EXPECT_EQ(model->findByBssid("G3"), nullptr);
    EXPECT_EQ(model->findByName("Room 3"), nullptr); // only the merged entry had the name
    EXPECT_EQ(model->items().size(), 3u);
    EXPECT_EQ(column(*model, "bssid"), (QStringList{"C00000000003", "D00000000004"}));
    // Stops the test here if there was no signal, as last() must not be called on an empty list.
    ASSERT_FALSE(spies.counts.isEmpty());
    // The signal carries the number of rows, not of stored entries: three are stored, but B is
    // hidden behind C.
    EXPECT_EQ(spies.counts.last().at(0).toInt(), 2);

    // Removing the last row of a Base Unit drops the count.
    model->removeByBssid("D00000000004");
    settle();
    // Two entries are left, B and C, and they share one row.
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(spies.counts.last().at(0).toInt(), 1);
}

TEST_F(ListModel, RowsOutsideTheListReadAsInvalidAndDisplayQualityFollowsVisualDebugging)
{
    model->insertOrUpdate(scanned("000000000001", 90, -45), true);
    model->insertOrUpdate(scanned("000000000002", 80, -58), true);
    model->insertOrUpdate(discovered("G9", "S9", "Wired room", "10.0.0.9"), false);
    settle();
    // Only rows 0 to 2 exist. The map still has every key, each with an invalid value, so a reader
    // finds the same fields for any row number.
    const QVariantMap outside = model->get(5);
    EXPECT_EQ(outside.keys(), (QStringList{"bssid", "displayName", "displayQuality", "ip", "name", "productName",
                                           "quality", "serialNumber"}));
    for (const QVariant& value : outside)
        EXPECT_FALSE(value.isValid());
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::UserRole + 7).isValid()); // 263 is not a role

    EXPECT_EQ(column(*model, "displayQuality"), (QStringList{"1", "1", "1"}));
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->setVisualDebugging(true);
    // The switch changes what every row shows, but one signal covers them all.
    EXPECT_EQ(changed.count(), 1);
    // With visual debugging on, the role gives the raw RSSI instead of a level. The wired entry
    // was never scanned and has 0.
    EXPECT_EQ(column(*model, "displayQuality"), (QStringList{"-45", "-58", "0"}));
    const QVariantMap wired = model->get(2);
    EXPECT_EQ(wired.value("ip").toString(), "10.0.0.9");
    EXPECT_EQ(wired.value("name").toString(), "Wired room");
    EXPECT_EQ(wired.value("displayName").toString(), "Wired room");
    EXPECT_EQ(wired.value("serialNumber").toString(), "S9");
    EXPECT_EQ(model->get(0).value("name").toString(), "SSID-000000000001"); // no room name: the SSID
}

// The model needs something to identify an entry by. A signal and an address alone are not enough,
// but one of the usual identifiers may be blank as long as another is there.
TEST_F(ListModel, InvalidItemsAreIgnoredEmptyLookupsFindNothingAndClearEmptiesBothLayers)
{
    Spies spies(*model);
    BaseunitListModel::Item nothing;
    nothing.rssi = -40;
    nothing.wiredIP = "10.0.0.1";
    model->insertOrUpdate(nothing, true);
    settle();
    EXPECT_TRUE(model->items().empty());
    EXPECT_EQ(spies.storeSignals(), 0);

    // These two entries are kept with a blank SSID and a blank BSSID. The empty look-ups below
    // must not match those blank fields.
    BaseunitListModel::Item noSsid = scanned("EEEEEEEEEEEE", 50, -75);
    noSsid.ssid.clear();
    model->insertOrUpdate(noSsid, true);
    model->insertOrUpdate(discovered("", "S5", "Room 5"), false);
    settle();
    EXPECT_EQ(model->findBySsid(""), nullptr);
    EXPECT_EQ(model->findByName(""), nullptr);
    EXPECT_EQ(model->findByBssid(""), nullptr);
    ASSERT_NE(model->findByName("Room 5"), nullptr);
    // Names are looked up with their exact case, unlike the sorting of rows, which ignores it.
    EXPECT_EQ(model->findByName("room 5"), nullptr);
    // A look-up is a copy: changing it changes nothing listed.
    model->findByName("Room 5")->meetingRoomName = "Changed";
    EXPECT_NE(model->findByName("Room 5"), nullptr);

    // Both the stored entries and the shown rows must go, and the last count announced must be 0.
    model->clearAll();
    settle();
    EXPECT_TRUE(model->items().empty());
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(spies.counts.last().at(0).toInt(), 0);
}

TEST_F(ListModel, DumpListsEveryEntryWithItsFields)
{
    SSLogger::SSUnit empty("list");
    EXPECT_TRUE(model->dumpState(&empty));
    // With nothing stored the dump still succeeds, but it leaves the key out instead of writing an
    // empty list.
    EXPECT_FALSE(empty.values().contains("baseunitList"));

    BaseunitListModel::Item item = scanned("0A0B0C112233", 90, -55, "123456", "Room \"A\"");
    item.productName = "Q7HERON";
    // Larger than a signed 32-bit number can hold (2147483647), so a dump that went through int
    // would show a negative time.
    item.timestamp = 4000000000u;
    model->insertOrUpdate(item, true);
    // Same serial number and a weaker signal, so it is stored without a row; the dump must list it
    // too, with "visible" false.
    model->insertOrUpdate(scanned("0A0B0C445566", 60, -70, "123456"), true); // hidden
    settle();
    SSLogger::SSUnit unit("list");
    EXPECT_TRUE(model->dumpState(&unit));
    const QJsonArray list = unit.values().value("baseunitList").toArray();
    ASSERT_EQ(list.size(), 2);
    const QJsonObject first = list.at(0).toObject();
    // QJsonObject returns its keys sorted, so the order here is alphabetical, whatever order they
    // were written in.
    EXPECT_EQ(first.keys(), (QStringList{"bssid", "clientModeIP", "meetingRoomName", "productName", "rssi",
                                         "serialNumber", "ssid", "timestamp", "visible", "wifiLinkQuality",
                                         "wiredIP", "wirelessIP"}));
    // The dumped text itself holds a backslash before each quote, so the value read back is longer
    // than the name that was put in.
    EXPECT_EQ(first.value("meetingRoomName").toString(), "Room \\\"A\\\"");
    EXPECT_EQ(first.value("timestamp").toDouble(), 4000000000.0);
    EXPECT_TRUE(first.value("visible").toBool());
    EXPECT_FALSE(list.at(1).toObject().value("visible").toBool());
}
