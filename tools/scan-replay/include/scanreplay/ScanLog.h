#pragma once

#include "wlan/IWlanManager.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace scanreplay {

// One scan as the presence detector received it.
struct ScanBatch {
    int systime = 0; // time of day (ms) of the batch's first entry
    std::vector<wlan::Network> networks;
};

// Reads a scan log in the presence detector's own format: JSON lines, one object per scanned
// network with "bssid", "ssid", "rssi", "linkQuality", "timestamp" and "systime" (blank lines and
// lines starting with '#' are skipped). Consecutive entries form one batch until a BSSID repeats
// or the time of day moves more than kBatchGapMs away from the batch's first entry. A malformed
// line is an error naming its line number; nothing is returned then.
constexpr int kBatchGapMs = 500;
bool parseScanLog(const QByteArray& text, std::vector<ScanBatch>& batches, QString& error);
bool readScanLog(const QString& path, std::vector<ScanBatch>& batches, QString& error);

// The body of the REST route "leaveRoom/updateNetwork" for one batch.
QJsonArray restBody(const ScanBatch& batch);

// Milliseconds from one batch to the next by their times of day (across midnight when the later
// one is smaller); never negative.
int gapMs(const ScanBatch& from, const ScanBatch& to);

} // namespace scanreplay
