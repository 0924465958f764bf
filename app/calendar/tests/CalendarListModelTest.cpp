/*
 * Exercises the model behind the meeting list: its role names, the values its rows give, and the
 * signals it sends when the rows are replaced. Items made by meeting() are wrapped in a shared
 * vector by list(), handed to setItems(), and read back through get(), data() or signal spies. One
 * ordered list of role names serves as the expected key set for the tests. The first test changes
 * the time zone of the whole process, so it removes TZ and calls tzset() again at its end.
 */
#include "calendar/CalendarListModel.h"

#include <testsupport/ScopedEnv.h>

#include <gtest/gtest.h>

#include <time.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using client::CalendarListModel;

namespace {

// The end is 30 minutes after the start, and hasOnlineLink is derived from the link alone, so an
// item may carry a source while the flag is false.
CalendarListModel::Item meeting(const QString& subject, const QDateTime& start, const QString& link = QString(),
                                const QString& source = QString())
{
    CalendarListModel::Item item;
    item.subject = subject;
    item.meetingRoomName = subject + QStringLiteral(" room");
    item.onlineLink = link;
    item.onlineLinkSource = source;
    item.hasOnlineLink = !link.isEmpty();
    item.startDate = start;
    item.endDate = start.addSecs(30 * 60);
    return item;
}

std::shared_ptr<std::vector<CalendarListModel::Item>> list(std::vector<CalendarListModel::Item> items)
{
    return std::make_shared<std::vector<CalendarListModel::Item>>(std::move(items));
}

// The order counts: entry i is expected under Qt::UserRole + 1 + i, so "subject" is Qt::UserRole +
// 1 and "endTime" is Qt::UserRole + 8.
const QStringList kRoles = {"subject",   "onlineLink", "onlineLinkSource", "meetingRoomName",
                            "startDate", "endDate",    "startTime",        "endTime"};

} // namespace

TEST(CalendarListModel, RolesByNameAndTheirValues)
{
    CalendarListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QHash<int, QByteArray> roles = model.roleNames();
    ASSERT_EQ(roles.size(), kRoles.size());
    for (int i = 0; i < kRoles.size(); ++i)
        EXPECT_EQ(roles.value(Qt::UserRole + 1 + i), kRoles[i].toLatin1()) << i;

    // Times follow the client's local zone for the instant the service sent (UTC+05:30 here).
    testsupport::ScopedEnv zone;
    zone.set("TZ", "Asia/Kolkata");
    ::tzset();
    // 03:35 UTC plus 5:30 is 09:05 local, the start time expected below; 30 minutes later gives
    // "09:35".
    const QDateTime fivePastNine = QDateTime::fromMSecsSinceEpoch(
        QDateTime(QDate(2024, 3, 5), QTime(3, 35), Qt::UTC).toMSecsSinceEpoch(), Qt::LocalTime);
    // 18:30 UTC plus 5:30 is 00:00 on 6 March. The row must sort last although its clock text is
    // the smallest, so sorting by "HH:mm" would fail here.
    const QDateTime midnight = QDateTime::fromMSecsSinceEpoch(
        QDateTime(QDate(2024, 3, 5), QTime(18, 30), Qt::UTC).toMSecsSinceEpoch(), Qt::LocalTime);
    // Handed over out of order: the starts are 00:00 the next day, 09:05 and 09:15, and the rows
    // are expected as Standup, No link, Late.
    model.setItems(list({
        meeting(QStringLiteral("Late"), midnight),
        meeting(QStringLiteral("Standup"), fivePastNine, QStringLiteral("https://example.com/j/1"), QStringLiteral("Zoom")),
        meeting(QStringLiteral("No link"), fivePastNine.addSecs(600), QString(), QStringLiteral("Teams")),
    }));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.property("count").toInt(), 3);

    const QVariantMap first = model.get(0);
    EXPECT_EQ(first.value("subject").toString(), "Standup");
    EXPECT_EQ(first.value("onlineLink").toString(), "https://example.com/j/1");
    EXPECT_EQ(first.value("onlineLinkSource").toString(), "Zoom");
    EXPECT_EQ(first.value("meetingRoomName").toString(), "Standup room");
    EXPECT_EQ(first.value("startDate").toDateTime(), fivePastNine);
    EXPECT_EQ(first.value("startTime").toString(), "09:05");
    EXPECT_EQ(first.value("endTime").toString(), "09:35");

    const QVariantMap second = model.get(1);
    EXPECT_EQ(second.value("subject").toString(), "No link");
    EXPECT_EQ(second.value("onlineLink").toString(), "");
    EXPECT_EQ(second.value("onlineLinkSource").toString(), "") << "a source without a link is not shown";

    EXPECT_EQ(model.get(2).value("startTime").toString(), "00:00");
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole), QVariant());
    // One past the last role, Qt::UserRole + 8.
    EXPECT_EQ(model.data(model.index(0), Qt::UserRole + 9), QVariant());
    zone.unset("TZ");
    ::tzset();
}

TEST(CalendarListModel, MissingRowsGiveEveryKeyUndefined)
{
    CalendarListModel model;
    // Row 0 is out of range as well, because the model has no items yet.
    for (const int row : {0, -1}) {
        const QVariantMap map = model.get(row);
        EXPECT_EQ(QStringList(map.keys()).size(), 8);
        for (const QString& role : kRoles) {
            ASSERT_TRUE(map.contains(role)) << role.toStdString();
            EXPECT_FALSE(map.value(role).isValid()) << role.toStdString();
        }
    }
    model.setItems(list({meeting(QStringLiteral("Only"), QDateTime::currentDateTime())}));
    EXPECT_FALSE(model.get(1).value("subject").isValid());
    EXPECT_TRUE(model.get(0).value("subject").isValid());
}

TEST(CalendarListModel, EveryReplacementSortsAndAnnouncesTheCount)
{
    CalendarListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy counts(&model, &CalendarListModel::countChanged);
    QSignalSpy resets(&model, &CalendarListModel::modelReset);
    const QDateTime base = QDateTime::currentDateTime();

    model.setItems(list({meeting("c", base.addSecs(120)), meeting("a", base), meeting("b", base.addSecs(60))}));
    // Three rows replace three rows, so a signal tied to a change of the count would be missed
    // here.
    model.setItems(list({meeting("z", base.addSecs(60)), meeting("y", base), meeting("x", base.addSecs(-60))}));
    model.setItems(list({}));

    ASSERT_EQ(counts.count(), 3) << "also when the number of rows stays";
    EXPECT_EQ(counts.at(0).at(0).toInt(), 3);
    EXPECT_EQ(counts.at(1).at(0).toInt(), 3);
    EXPECT_EQ(counts.at(2).at(0).toInt(), 0);
    EXPECT_EQ(resets.count(), 3);
    EXPECT_EQ(model.rowCount(), 0);

    model.setItems(list({meeting("late", base.addSecs(60)), meeting("early", base)}));
    EXPECT_EQ(model.get(0).value("subject").toString(), "early");
    EXPECT_EQ(model.get(1).value("subject").toString(), "late");
}
