#pragma once

// The beacon bytes and the Wi-Fi scenario that peers/make_radios.py builds with scapy.
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <string>
#include <vector>

namespace findertest {

inline std::string radiosScript()
{
    return testsupport::sourceDir() + "/app/discovery/tests/peers/make_radios.py";
}

// Writes `what` ("beacons" or "scenario") into the file; the script's error output on failure.
inline std::string makeRadios(const std::string& what, const std::string& path)
{
    const testsupport::ProcessResult made = testsupport::runProcess("/usr/bin/python3", {radiosScript(), what, path});
    return made.exitCode == 0 ? std::string() : "make_radios.py " + what + " failed: " + made.error;
}

// Case name to information-element bytes.
inline QJsonObject beaconCases(std::string* error)
{
    testsupport::TempDir dir;
    *error = makeRadios("beacons", dir.file("beacons.json"));
    QFile file(QString::fromStdString(dir.file("beacons.json")));
    if (!error->empty() || !file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline std::vector<std::uint8_t> bytesOf(const QJsonObject& cases, const char* name)
{
    const QByteArray raw = QByteArray::fromHex(cases.value(QLatin1String(name)).toString().toLatin1());
    return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

} // namespace findertest
