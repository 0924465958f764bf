// The entry store written from another thread (as the discovery engine's callback thread does)
// while the GUI thread reads rows, looks entries up and runs the queued slots. Run it under
// ThreadSanitizer too.
#include "ListModelFixture.h"

#include <QElapsedTimer>
#include <QSet>

#include <atomic>
#include <thread>

using findertest::discovered;
using findertest::ListModel;
using findertest::scanned;
using findertest::settle;

namespace {

QByteArray radio(int unit, int which)
{
    return QStringLiteral("0A%1%2").arg(which, 2, 10, QLatin1Char('0')).arg(unit, 8, 10, QLatin1Char('0')).toLatin1();
}

} // namespace

TEST_F(ListModel, AnotherThreadWritesWhileTheGuiThreadReadsAndShows)
{
    constexpr int kRounds = 300;
    constexpr int kUnits = 8;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int round = 0; round < kRounds; ++round) {
            for (int unit = 0; unit < kUnits; ++unit) {
                const QByteArray serial = "S" + QByteArray::number(unit);
                const QByteArray guid = "G" + QByteArray::number(unit);
                const QByteArray name = "Room " + QByteArray::number(unit);
                const int quality = 20 + (round * 7 + unit * 13) % 80;
                model->insertOrUpdate(scanned(radio(unit, 0), quality, quality / 2 - 100, serial), true);
                model->insertOrUpdate(discovered(guid, serial, name, "10.0.0.1"), false);
                model->insertOrUpdate(scanned(radio(unit, 1), 100 - quality, -quality / 2 - 50, serial), true);
                if ((round + unit) % 5 == 0)
                    model->removeByBssid(QString::fromLatin1(radio(unit, 1)));
                if ((round + unit) % 7 == 0)
                    model->removeByBssid(QString::fromLatin1(guid));
                model->setTimestamp(QString::fromLatin1(radio(unit, 0)), quint32(round));
            }
            if (round % 97 == 96)
                model->clearAll();
        }
        done = true;
    });

    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    while (!(finished = done.load()) && clock.elapsed() < 120000) {
        QCoreApplication::processEvents();
        for (int row = 0; row < model->rowCount(); ++row)
            model->get(row);
        model->findByName("Room 3");
        model->findByBssid("G5");
        model->items();
    }
    writer.join();
    ASSERT_TRUE(finished) << "the writer did not finish in time";
    settle();

    // The shown list ends consistent with the store: every row an entry that is still listed, none
    // twice.
    QSet<QString> shown;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString bssid = model->get(row).value("bssid").toString();
        EXPECT_FALSE(shown.contains(bssid)) << bssid.toStdString();
        shown.insert(bssid);
        EXPECT_NE(model->findByBssid(bssid), nullptr) << bssid.toStdString();
    }
    // An entry is marked shown exactly while it has a row.
    int marked = 0;
    for (const auto& entry : model->items())
        marked += entry->visible ? 1 : 0;
    EXPECT_EQ(marked, model->rowCount());
    EXPECT_EQ(model->rowCount(), model->count());
    EXPECT_GT(model->rowCount(), 0);
}
