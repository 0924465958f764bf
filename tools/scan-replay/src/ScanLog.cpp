#include "scanreplay/ScanLog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cstdlib>
#include <set>
#include <string>

namespace scanreplay {

namespace {

constexpr int kDayMs = 24 * 3600 * 1000;

bool readEntry(const QJsonObject& object, wlan::Network& network, int& systime, QString& missing)
{
    for (const char* key : {"bssid", "ssid", "rssi", "linkQuality", "timestamp", "systime"}) {
        if (!object.contains(QLatin1String(key))) {
            missing = QLatin1String(key);
            return false;
        }
    }
    const QJsonValue bssid = object.value(QStringLiteral("bssid"));
    const QJsonValue ssid = object.value(QStringLiteral("ssid"));
    if (!bssid.isString() || !ssid.isString()) {
        missing = QStringLiteral("bssid or ssid as text");
        return false;
    }
    for (const char* key : {"rssi", "linkQuality", "timestamp", "systime"}) {
        if (!object.value(QLatin1String(key)).isDouble()) {
            missing = QStringLiteral("%1 as a number").arg(QLatin1String(key));
            return false;
        }
    }
    network.bssid = bssid.toString().toStdString();
    network.ssid = ssid.toString().toUtf8().toStdString();
    network.rssi = object.value(QStringLiteral("rssi")).toInt();
    network.linkQuality = object.value(QStringLiteral("linkQuality")).toInt();
    network.timestamp = std::uint32_t(object.value(QStringLiteral("timestamp")).toDouble());
    systime = object.value(QStringLiteral("systime")).toInt();
    return true;
}

} // namespace

bool parseScanLog(const QByteArray& text, std::vector<ScanBatch>& batches, QString& error)
{
    std::vector<ScanBatch> out;
    std::set<std::string> inBatch;
    int lineNumber = 0;
    for (const QByteArray& rawLine : text.split('\n')) {
        ++lineNumber;
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QJsonParseError parseError{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            error = QStringLiteral("line %1: not a JSON object").arg(lineNumber);
            return false;
        }
        wlan::Network network;
        int systime = 0;
        QString missing;
        if (!readEntry(document.object(), network, systime, missing)) {
            error = QStringLiteral("line %1: no %2").arg(lineNumber).arg(missing);
            return false;
        }
        const bool newBatch = out.empty() || inBatch.count(network.bssid) > 0 ||
                              std::abs(systime - out.back().systime) > kBatchGapMs;
        if (newBatch) {
            out.push_back(ScanBatch{systime, {}});
            inBatch.clear();
        }
        inBatch.insert(network.bssid);
        out.back().networks.push_back(std::move(network));
    }
    batches = std::move(out);
    return true;
}

bool readScanLog(const QString& path, std::vector<ScanBatch>& batches, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    return parseScanLog(file.readAll(), batches, error);
}

QJsonArray restBody(const ScanBatch& batch)
{
    QJsonArray body;
    for (const wlan::Network& n : batch.networks) {
        QJsonObject entry;
        entry.insert(QStringLiteral("bssid"), QString::fromStdString(n.bssid));
        entry.insert(QStringLiteral("ssid"), QString::fromUtf8(n.ssid.data(), int(n.ssid.size())));
        entry.insert(QStringLiteral("rssi"), n.rssi);
        entry.insert(QStringLiteral("linkQuality"), n.linkQuality);
        entry.insert(QStringLiteral("timestamp"), qint64(n.timestamp));
        body.append(entry);
    }
    return body;
}

int gapMs(const ScanBatch& from, const ScanBatch& to)
{
    int gap = to.systime - from.systime;
    if (gap < 0)
        gap += kDayMs; // the day turned between the two
    return gap < 0 ? 0 : gap;
}

} // namespace scanreplay
