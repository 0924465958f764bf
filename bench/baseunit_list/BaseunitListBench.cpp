// What the Base Unit list costs the GUI thread: a scan of 60 radios merged by the device finder into
// a list of 50, 500 and 2000 entries, round after round with changing signals, while another thread
// keeps reporting discovered Base Units (as the discovery engine's callback thread does).
//
// Measured on the GUI thread: the time per findBaseUnitFromWiFi (it runs there when the client core
// asks), the time in the list's queued slots, and the longest single stall (one findBaseUnitFromWiFi
// or one slot). Beside it, the independent way of showing the same rows: a QStandardItemModel under
// a sorting QSortFilterProxyModel (quality, RSSI, name), fed the same updates on the GUI thread.
// Target: no stall over 16 ms (one frame) at 500 entries.
#include "discovery/DeviceFinder.h"
#include "wlan/ScriptedWlanManager.h"
#include "wlan/WlanManagerProxy.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int kRadios = 60;
// Radios 0 to 39 match listed units by serial number; 40 to 59 carry no element and stand for rows
// of their own.
constexpr int kBeaconRadios = 40; // carry the serial number of a listed Base Unit
constexpr int kRounds = 40;
// beacon and discoveredUnit both describe unit n with serial kFirstSerial + n; the two must stay
// in step for a radio to match its entry.
constexpr quint32 kFirstSerial = 100000;

// Times every event the GUI thread delivers to one receiver.
class TimingApplication : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;
    // Queued slot calls reach their receiver as events, so timing notify for the watched object
    // times its slots. Other receivers pass straight through.
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (receiver != watched)
            return QGuiApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const bool handled = QGuiApplication::notify(receiver, event);
        const double ms = clock.nsecsElapsed() / 1e6;
        slotMs += ms;
        longestSlotMs = std::max(longestSlotMs, ms);
        return handled;
    }
    // Null switches the timing off. runFinder sets it to the list model for the measured rounds
    // and clears it before letting the model go.
    QObject* watched = nullptr;
    double slotMs = 0;
    double longestSlotMs = 0;
};

// Builds the information element of one unit from type, length, value records. The address bytes
// equal the ip text that discoveredUnit gives the same unit.
std::vector<std::uint8_t> beacon(quint32 serial, int unit)
{
    auto tlv = [](std::vector<std::uint8_t>& out, std::uint8_t type, const std::vector<std::uint8_t>& value) {
        out.push_back(type);
        // The length is a single byte, so a value may hold at most 255 bytes.
        out.push_back(std::uint8_t(value.size()));
        out.insert(out.end(), value.begin(), value.end());
    };
    std::vector<std::uint8_t> payload;
    // Highest byte first: serial 100007 becomes 00 01 86 A7.
    tlv(payload, 5, {std::uint8_t(serial >> 24), std::uint8_t(serial >> 16), std::uint8_t(serial >> 8), std::uint8_t(serial)});
    const std::string room = "Room " + std::to_string(unit);
    tlv(payload, 4, std::vector<std::uint8_t>(room.begin(), room.end()));
    tlv(payload, 2, {10, 1, std::uint8_t(unit / 250), std::uint8_t(unit % 250 + 1)});
    // The length byte covers the four fixed bytes after it plus the payload. For unit 7 the
    // records take 6 + 8 + 6 = 20 bytes, so it is 24.
    std::vector<std::uint8_t> element{221, std::uint8_t(4 + payload.size()), 0x02, 0x4C, 0x50, 0x01};
    element.insert(element.end(), payload.begin(), payload.end());
    return element;
}

char hexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }

std::string radioAddress(int k)
{
    // The first OUI of the built-in list: element-less radios count as Base Units too.
    std::string address = "02A0C1";
    // Six hex digits, highest first: k = 39 gives 02A0C1000027.
    for (int shift = 20; shift >= 0; shift -= 4)
        address += hexDigit(k >> shift);
    return address;
}

// Spreads signals over -40 to -89: round 1, radio 5 gives 72 % 50 = 22, so -62. Every radio
// changes in every round, and radios 50 apart always tie, which leaves their order to the name.
int rssiOf(int round, int k) { return -40 - (round * 7 + k * 13) % 50; }

std::vector<wlan::Network> scan(int round)
{
    std::vector<wlan::Network> radios;
    for (int k = 0; k < kRadios; ++k) {
        wlan::Network n;
        n.bssid = radioAddress(k);
        n.ssid = "BU-" + std::to_string(k);
        n.rssi = rssiOf(round, k);
        n.linkQuality = DeviceFinder::qualityOfRssi(n.rssi);
        if (k < kBeaconRadios)
            n.informationElements = beacon(kFirstSerial + quint32(k), k);
        radios.push_back(std::move(n));
    }
    return radios;
}

BaseUnitProperties discoveredUnit(int unit)
{
    BaseUnitProperties d;
    d.protocolType = 3;
    d.name = "Room " + std::to_string(unit);
    // The last part runs from 1 to 250: unit 300 becomes 10.1.1.51.
    d.ip = "10.1." + std::to_string(unit / 250) + "." + std::to_string(unit % 250 + 1);
    d.extraData = "{\"guid\":\"G-" + std::to_string(unit) + "\",\"serialnumber\":\"" +
                  std::to_string(kFirstSerial + quint32(unit)) + "\"}";
    return d;
}

struct Result {
    // Stays 0 for the proxy, which has no separate find step.
    double findMs = 0;    // per round
    double slotsMs = 0;   // per round
    // For the proxy this is the longest update of a single radio's row.
    double longestMs = 0; // longest single GUI stall
    int rows = 0;
};

Result runFinder(TimingApplication& app, int entries)
{
    auto wlan = std::make_shared<client::ScriptedWlanManager>();
    auto proxy = std::make_shared<client::WlanManagerProxy>(wlan);
    const std::shared_ptr<DeviceFinder> finder = DeviceFinder::create(proxy);
    const std::shared_ptr<BaseunitListModel> model = finder->baseunitListModel();
    for (int unit = 0; unit < entries; ++unit)
        finder->onNewDevice(discoveredUnit(unit));
    wlan->setVisibleNetworks(0, scan(0));
    // Round 0 is merged and its events delivered before timing starts, so the measured rounds
    // update known radios rather than meet them for the first time.
    finder->findBaseUnitFromWiFi();
    QCoreApplication::sendPostedEvents();

    // The callback thread keeps re-reporting listed Base Units meanwhile.
    std::atomic<bool> stop{false};
    // Uses finder and stop by reference, so it must be joined before this function returns.
    std::thread callbackThread([&] {
        for (int unit = 0; !stop; unit = (unit + 1) % entries) {
            finder->onNewDevice(discoveredUnit(unit));
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });

    app.watched = model.get();
    app.slotMs = 0;
    app.longestSlotMs = 0;
    Result result;
    double longestFind = 0;
    for (int round = 1; round <= kRounds; ++round) {
        wlan->setVisibleNetworks(0, scan(round));
        QElapsedTimer clock;
        clock.start();
        // Timed on the wall clock, so any wait caused by the callback thread counts as a stall
        // too.
        finder->findBaseUnitFromWiFi();
        const double ms = clock.nsecsElapsed() / 1e6;
        result.findMs += ms;
        longestFind = std::max(longestFind, ms);
        // No event loop runs here; this call delivers the slots queued so far on this thread,
        // through TimingApplication::notify.
        QCoreApplication::sendPostedEvents();
    }
    stop = true;
    callbackThread.join();
    // With the callback thread joined, this delivers what it queued last, while the model is still
    // watched, so that time is counted.
    QCoreApplication::sendPostedEvents();
    app.watched = nullptr;
    result.findMs /= kRounds;
    result.slotsMs = app.slotMs / kRounds;
    result.longestMs = std::max(longestFind, app.longestSlotMs);
    result.rows = model->rowCount();
    return result;
}

// The same rows and updates through Qt's own sorting proxy.
class SortedBaseUnits : public QSortFilterProxyModel {
protected:
    // Reversed comparisons put the highest quality and RSSI first under an ascending sort. Names
    // compare as text, so "Room 10" comes before "Room 2".
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const int lq = left.data(Quality).toInt(), rq = right.data(Quality).toInt();
        if (lq != rq)
            return lq > rq;
        const int lr = left.data(Rssi).toInt(), rr = right.data(Rssi).toInt();
        if (lr != rr)
            return lr > rr;
        return left.data(Qt::DisplayRole).toString().compare(right.data(Qt::DisplayRole).toString(),
                                                             Qt::CaseInsensitive) < 0;
    }

public:
    enum { Quality = Qt::UserRole + 1, Rssi };
};

Result runProxy(int entries)
{
    QStandardItemModel source;
    SortedBaseUnits sorted;
    sorted.setSourceModel(&source);
    // Makes the proxy sort again whenever source data changes, so the cost of sorting falls inside
    // the timed setData and appendRow calls.
    sorted.setDynamicSortFilter(true);
    sorted.sort(0);
    // Finds a radio's row without a search. The source model owns the items and no row is removed,
    // so the pointers stay valid.
    std::vector<QStandardItem*> radioRows(kRadios, nullptr);
    auto item = [](const QString& name, int quality, int rssi) {
        auto* row = new QStandardItem(name);
        row->setData(quality, SortedBaseUnits::Quality);
        row->setData(rssi, SortedBaseUnits::Rssi);
        return row;
    };
    for (int unit = 0; unit < entries; ++unit) {
        QStandardItem* row = item(QStringLiteral("Room %1").arg(unit), 0, 0);
        source.appendRow(row);
        // The first 40 units double as the radios with a beacon; the other 20 entries stay null
        // until round 0 appends their rows.
        if (unit < kBeaconRadios)
            radioRows[size_t(unit)] = row;
    }
    auto feed = [&](int round, double* longest) {
        for (int k = 0; k < kRadios; ++k) {
            const int rssi = rssiOf(round, k);
            QElapsedTimer clock;
            clock.start();
            if (!radioRows[size_t(k)]) {
                radioRows[size_t(k)] = item(QStringLiteral("BU-%1").arg(k), DeviceFinder::qualityOfRssi(rssi), rssi);
                source.appendRow(radioRows[size_t(k)]);
            } else {
                radioRows[size_t(k)]->setData(rssi, SortedBaseUnits::Rssi);
                radioRows[size_t(k)]->setData(DeviceFinder::qualityOfRssi(rssi), SortedBaseUnits::Quality);
            }
            if (longest)
                *longest = std::max(*longest, clock.nsecsElapsed() / 1e6);
        }
    };
    // Appends the 20 extra rows untimed, so the measured rounds only change data.
    feed(0, nullptr);
    Result result;
    QElapsedTimer total;
    total.start();
    for (int round = 1; round <= kRounds; ++round)
        feed(round, &result.longestMs);
    result.slotsMs = total.nsecsElapsed() / 1e6 / kRounds;
    // Entries plus 20: 70, 520 and 2020 for the three sizes.
    result.rows = sorted.rowCount();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt picks its platform plugin during construction, so the variable has to be set before this.
    // The 0 passed to setenv lets a value already in the environment win.
    TimingApplication app(argc, argv);
    std::printf("A scan of %d radios (%d with the Base Unit element) merged into the list, %d rounds, while\n"
                "another thread re-reports a listed Base Unit every 0.5 ms. Times on the GUI thread, ms.\n\n",
                kRadios, kBeaconRadios, kRounds);
    std::printf("%8s | %10s %10s %10s %12s | %10s %12s | %8s | %s\n", "entries", "find/round", "slots/round",
                "GUI/round", "longest stall", "proxy/round", "proxy longest", "ratio", "target");
    bool met = true;
    for (const int entries : {50, 500, 2000}) {
        const Result ours = runFinder(app, entries);
        const Result theirs = runProxy(entries);
        const double gui = ours.findMs + ours.slotsMs;
        // Only the 500-entry row decides the target and the exit code; the other sizes are for
        // comparison.
        const bool checked = entries == 500;
        if (checked && ours.longestMs > 16.0)
            met = false;
        std::printf("%8d | %10.3f %10.3f %10.3f %12.3f | %10.3f %12.3f | %7.2fx | %s\n", entries, ours.findMs,
                    ours.slotsMs, gui, ours.longestMs, theirs.slotsMs, theirs.longestMs,
                    theirs.slotsMs > 0 ? gui / theirs.slotsMs : 0.0,
                    checked ? (ours.longestMs <= 16.0 ? "stall <= 16 ms: met" : "stall <= 16 ms: MISSED") : "-");
        std::fflush(stdout);
        // Different row counts would mean the two sides did not do the same work, so the ratio
        // above would compare unlike lists.
        if (ours.rows != theirs.rows)
            std::printf("         (rows: list %d, proxy %d)\n", ours.rows, theirs.rows);
    }
    std::printf("\nratio: the list's GUI time per round over the proxy's.\n");
    return met ? 0 : 1;
}
