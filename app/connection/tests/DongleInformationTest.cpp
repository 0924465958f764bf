// The Button identity record and the Qt adapter of the Button listener.
#include "LogLines.h"

#include "connection/DongleInformation.h"
#include "connection/DongleListenerQtAdapter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

using namespace connectiontest;

namespace {

struct SetterCase {
    const char* name;
    std::function<void(client::DongleInformation&, const QString&)> set;
    const char* logPrefix;
    const char* signal; // the adapter signal that must fire
};

class DongleInformationTable : public ::testing::TestWithParam<SetterCase> {};

TEST_P(DongleInformationTable, ChangedValuesAreLoggedAndToldOnce)
{
    const SetterCase& c = GetParam();
    auto adapter = std::make_shared<client::DongleListenerQtAdapter>();
    client::DongleInformation info(adapter);
    QStringList told;
    const QMetaMethod signal = adapter->metaObject()->method(adapter->metaObject()->indexOfSignal(c.signal));
    ASSERT_TRUE(signal.isValid()) << c.signal;
    QSignalSpy spy(adapter.get(), signal);

    takeLines();
    c.set(info, QStringLiteral("unknown")); // the initial text: no log, no event
    c.set(info, QStringLiteral("A-1"));
    c.set(info, QStringLiteral("A-1"));
    c.set(info, QStringLiteral("a-1")); // case-sensitive
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("A-1"));
    const auto logged = takeLines();
    EXPECT_EQ(countContaining(logged, std::string(c.logPrefix) + "A-1>>."), 1);
    EXPECT_EQ(countContaining(logged, std::string(c.logPrefix) + "unknown"), 0);

    // A listener that is gone is skipped; the value is still stored.
    adapter.reset();
    c.set(info, QStringLiteral("B-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Setters, DongleInformationTable,
    ::testing::Values(
        SetterCase{"Serial", [](client::DongleInformation& i, const QString& v) { i.setSerialNumber(v); },
                   "Serial number received from dongle: <<", "sgOnDongleSerialNumberReceived(QString)"},
        SetterCase{"Version", [](client::DongleInformation& i, const QString& v) { i.setDongleVersionNumber(v); },
                   "Version number received from dongle: <<", "sgOnDongleVersionNumberReceived(QString)"},
        SetterCase{"Mac", [](client::DongleInformation& i, const QString& v) { i.setDongleMacAddress(v); },
                   "Mac address received from dongle: <<", "sgOnDongleMacAddressReceived(QString)"}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

TEST(DongleInformation, CompleteOnlyWithAllThreeAnswers)
{
    client::DongleInformation info{std::weak_ptr<client::DongleListener>()};
    info.setCorrelationId(QStringLiteral("c"));
    EXPECT_FALSE(info.isComplete());
    info.setSerialNumber(QStringLiteral("unknown"));
    info.setDongleVersionNumber(QStringLiteral("unknown"));
    EXPECT_FALSE(info.isComplete());
    info.setDongleMacAddress(QStringLiteral("unknown"));
    EXPECT_TRUE(info.isComplete());
    EXPECT_EQ(info.correlationId(), QStringLiteral("c"));
}

TEST(DongleListenerQtAdapter, EventsBecomeSignalsWithTheirArguments)
{
    client::DongleListenerQtAdapter adapter;
    QSignalSpy broken(&adapter, &client::DongleListenerQtAdapter::sgOnDongleConnectionBroken);
    QSignalSpy error(&adapter, &client::DongleListenerQtAdapter::sgOnButtonErrorOccured);
    QSignalSpy report(&adapter, &client::DongleListenerQtAdapter::sgOnErrorReportReceived);
    client::DongleListener& listener = adapter;
    listener.onDongleConnectionBroken(true);
    listener.onButtonErrorOccured(QStringLiteral("Room 1"), QStringLiteral("no network"));
    listener.onErrorReportReceived(QVariantMap{});
    ASSERT_EQ(broken.count(), 1);
    EXPECT_TRUE(broken.at(0).at(0).toBool());
    ASSERT_EQ(error.count(), 1);
    EXPECT_EQ(error.at(0).at(1).toString(), QStringLiteral("no network"));
    EXPECT_EQ(report.count(), 1);
}

} // namespace
