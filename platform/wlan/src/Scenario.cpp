/*
 * Turns a JSON text into the Scenario that drives the simulated service, and parses GUID strings.
 * One Reader walks the document from the root down; its methods return false at the first problem,
 * and that result is passed straight up while the message stays in the Reader. Optional values
 * that are absent fall back to defaults, so a short scenario is enough for a simple test. The
 * result is built in a local object and handed over only when the whole document was accepted.
 */
#include "wlanservice/Scenario.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstdio>

namespace wlanservice {

namespace {

// Holds the error of one parse. A Reader is meant for a single document, since nothing clears the
// message between runs.
struct Reader {
    std::string error;

    // Keeps only the first message and returns false, so that callers can write "return fail(...)"
    // and the innermost place that found the problem is the one reported.
    bool fail(const QString& where, const QString& what)
    {
        if (error.empty())
            error = (where + QStringLiteral(": ") + what).toStdString();
        return false;
    }

    // A value that is missing or not a string comes out as empty text, not as an error.
    static std::u16string text(const QJsonValue& value) { return value.toString().toStdU16String(); }

    // Accepts digit pairs with spaces, colons or dashes between them, so "00:1A-2b" gives the
    // bytes 00, 1A, 2B. An empty or missing string is valid and leaves out empty. After a failure
    // on a bad pair, out holds the bytes read before it.
    bool hexBytes(const QString& where, const QString& hex, std::vector<std::uint8_t>& out)
    {
        QString digits = hex;
        digits.remove(QLatin1Char(' ')).remove(QLatin1Char(':')).remove(QLatin1Char('-'));
        if (digits.size() % 2 != 0)
            return fail(where, QStringLiteral("odd number of hex digits"));
        out.clear();
        for (int i = 0; i < digits.size(); i += 2) {
            bool ok = false;
            const uint value = digits.midRef(i, 2).toUInt(&ok, 16);
            if (!ok)
                return fail(where, QStringLiteral("not hex: ") + digits.mid(i, 2));
            out.push_back(std::uint8_t(value));
        }
        return true;
    }

    // Takes a JSON number or a string, because JSON itself has no hex notation: "0x30002" and
    // 196610 give the same value. Fractions are cut off.
    bool number(const QString& where, const QJsonValue& value, std::uint32_t& out)
    {
        if (value.isDouble()) {
            const double d = value.toDouble();
            // The range is checked before the cast, as converting a double that does not fit into
            // the integer type is undefined behaviour.
            if (d < 0 || d > 4294967295.0)
                return fail(where, QStringLiteral("out of range"));
            out = std::uint32_t(d);
            return true;
        }
        if (value.isString()) {
            bool ok = false;
            const QString s = value.toString();
            out = s.startsWith(QLatin1String("0x")) ? s.mid(2).toUInt(&ok, 16) : s.toUInt(&ok, 10);
            return ok || fail(where, QStringLiteral("not a number: ") + s);
        }
        return fail(where, QStringLiteral("not a number"));
    }

    // Reads an optional SSID, with ssidHex taking precedence over ssid. Having neither is no
    // error: present becomes false and out is left as it was, which lets the caller tell a missing
    // SSID from an empty one.
    bool ssid(const QString& where, const QJsonObject& object, Ssid& out, bool& present)
    {
        std::vector<std::uint8_t> bytes;
        present = true;
        if (object.contains(QLatin1String("ssidHex"))) {
            if (!hexBytes(where, object.value(QLatin1String("ssidHex")).toString(), bytes))
                return false;
        } else if (object.contains(QLatin1String("ssid"))) {
            const QByteArray utf8 = object.value(QLatin1String("ssid")).toString().toUtf8();
            bytes.assign(utf8.begin(), utf8.end());
        } else {
            present = false;
            return true;
        }
        // The 802.11 limit counts bytes, not characters: an "é" in the text form uses two of the
        // 32.
        if (bytes.size() > 32)
            return fail(where, QStringLiteral("SSID longer than 32 bytes"));
        out = makeSsid(std::string(bytes.begin(), bytes.end()));
        return true;
    }

    bool mac(const QString& where, const QJsonValue& value, MacAddress& out)
    {
        std::vector<std::uint8_t> bytes;
        if (!hexBytes(where, value.toString(), bytes))
            return false;
        // A missing value arrives here as zero bytes and fails, so a caller for which the address
        // is optional has to test for the key first.
        if (bytes.size() != out.size())
            return fail(where, QStringLiteral("a BSSID has 6 bytes"));
        std::copy(bytes.begin(), bytes.end(), out.begin());
        return true;
    }

    // An empty or missing text is accepted and leaves a default SocketAddress, which is how an
    // adapter without a DHCP server is written.
    bool address(const QString& where, const QJsonValue& value, SocketAddress& out)
    {
        const QByteArray text = value.toString().toLatin1();
        out = SocketAddress();
        if (text.isEmpty())
            return true;
        // IPv4 is tried first, then IPv6; the family is set only once a form has matched, so
        // "fe80::1" fails the first test and is stored by the second.
        if (::inet_pton(AF_INET, text.constData(), out.bytes.data()) == 1)
            out.family = AF_INET;
        else if (::inet_pton(AF_INET6, text.constData(), out.bytes.data()) == 1)
            out.family = AF_INET6;
        else
            return fail(where, QStringLiteral("not an address: ") + value.toString());
        return true;
    }

    bool state(const QString& where, const QJsonValue& value, std::uint32_t& out)
    {
        // The position in the table is the numeric state, so the order matters: "connected" is 1
        // and "disconnected" is 4. The loop bound below has to follow the length of the table.
        static const char* const names[] = {"not_ready",    "connected",   "ad_hoc_network_formed",
                                            "disconnecting", "disconnected", "associating",
                                            "discovering",  "authenticating"};
        if (value.isString()) {
            for (std::uint32_t i = 0; i < 8; ++i) {
                if (value.toString() == QLatin1String(names[i])) {
                    out = i;
                    return true;
                }
            }
        }
        // Anything that is not a known name may still be a number, such as 4 or "0x4"; a misspelt
        // name therefore ends in the "not a number" message.
        return number(where, value, out);
    }

    bool bssEntry(const QString& where, const QJsonObject& o, BssEntry& entry)
    {
        bool hasSsid = false;
        // hasSsid is not looked at afterwards: an entry without an SSID is allowed, whereas the
        // bssid is required.
        if (!ssid(where, o, entry.ssid, hasSsid) || !mac(where, o.value(QLatin1String("bssid")), entry.bssid))
            return false;
        entry.rssi = o.value(QLatin1String("rssi")).toInt(-60);
        std::uint32_t quality = 50;
        if (o.contains(QLatin1String("linkQuality")) && !number(where, o.value(QLatin1String("linkQuality")), quality))
            return false;
        entry.linkQuality = quality;
        const QJsonValue timestamp = o.value(QLatin1String("timestamp"));
        // A string form exists because a JSON number is read as a double, which is exact only up
        // to 2^53, while the field has 64 bits. Base 0 lets the string be decimal or, with "0x",
        // hexadecimal.
        if (timestamp.isString()) {
            bool ok = false;
            entry.timestamp = timestamp.toString().toULongLong(&ok, 0);
            if (!ok)
                return fail(where, QStringLiteral("timestamp"));
        } else {
            entry.timestamp = std::uint64_t(timestamp.toDouble(0));
        }
        // The default of 2412000 kHz is channel 1 of the 2.4 GHz band.
        entry.centerFrequencyKHz = std::uint32_t(o.value(QLatin1String("frequencyKHz")).toDouble(2412000));
        return hexBytes(where, o.value(QLatin1String("ies")).toString(), entry.informationElements);
    }

    // An empty object is valid and means a scan that completes. Delay, reason and refusal keep the
    // values already in scan when their keys are absent.
    bool scanBehaviour(const QString& where, const QJsonObject& o, ScanBehaviour& scan)
    {
        const QString outcome = o.value(QLatin1String("outcome")).toString(QStringLiteral("complete"));
        if (outcome == QLatin1String("complete"))
            scan.outcome = ScanBehaviour::Complete;
        else if (outcome == QLatin1String("fail"))
            scan.outcome = ScanBehaviour::Fail;
        else if (outcome == QLatin1String("never"))
            scan.outcome = ScanBehaviour::Never;
        else
            return fail(where, QStringLiteral("outcome is complete, fail or never"));
        scan.delayMs = o.value(QLatin1String("delayMs")).toInt(scan.delayMs);
        return (!o.contains(QLatin1String("reason")) || number(where, o.value(QLatin1String("reason")), scan.reason)) &&
               (!o.contains(QLatin1String("refuse")) || number(where, o.value(QLatin1String("refuse")), scan.refuse));
    }

    // Fills one interface. The order of the steps decides the state: disconnected at first,
    // connected if there is a connection, and finally whatever an explicit "state" says.
    bool interface(int index, const QJsonObject& o, ScenarioInterface& out)
    {
        const QString where = QStringLiteral("interfaces[%1]").arg(index);
        if (o.contains(QLatin1String("guid"))) {
            if (!parseGuid(o.value(QLatin1String("guid")).toString().toStdString(), out.record.guid))
                return fail(where, QStringLiteral("guid"));
        } else {
            // Without a guid one is made from the index, so interfaces differ from each other and
            // get the same identifier on each load: index 2 gives data1 0x5A000002 and a last byte
            // of 2.
            out.record.guid.data1 = 0x5A000000u + std::uint32_t(index);
            out.record.guid.data4 = {0x80, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, std::uint8_t(index)};
        }
        out.record.description =
            text(o.value(QLatin1String("description")).toString(QStringLiteral("Simulated Wi-Fi adapter %1").arg(index)));
        out.record.state = Disconnected;
        if (o.contains(QLatin1String("connection"))) {
            const QJsonObject c = o.value(QLatin1String("connection")).toObject();
            bool hasSsid = false;
            if (!ssid(where + QStringLiteral(".connection"), c, out.association.ssid, hasSsid))
                return false;
            if (c.contains(QLatin1String("bssid")) &&
                !mac(where + QStringLiteral(".connection"), c.value(QLatin1String("bssid")), out.association.bssid))
                return false;
            out.association.signalQuality = std::uint32_t(c.value(QLatin1String("signalQuality")).toInt(80));
            // The profile name defaults to the SSID read as UTF-8, so the SSID has to be parsed
            // before this. The explicit length is needed because the byte array is not treated as
            // a terminated string.
            out.connectedProfile = text(c.value(QLatin1String("profile")).toString(
                QString::fromUtf8(reinterpret_cast<const char*>(out.association.ssid.bytes.data()),
                                  int(out.association.ssid.length))));
            out.connected = true;
            out.record.state = Connected;
        }
        // This override changes only the state, not the connected flag. A scenario can thus have a
        // connection while the interface reports, say, "authenticating".
        if (o.contains(QLatin1String("state")) && !state(where, o.value(QLatin1String("state")), out.record.state))
            return false;
        const QJsonArray bss = o.value(QLatin1String("bss")).toArray();
        for (int i = 0; i < bss.size(); ++i) {
            BssEntry entry;
            if (!bssEntry(where + QStringLiteral(".bss[%1]").arg(i), bss.at(i).toObject(), entry))
                return false;
            out.bss.push_back(std::move(entry));
        }
        // Profile documents are stored without being looked at here; a broken one shows up only
        // when a client connects with it.
        for (const QJsonValue& p : o.value(QLatin1String("profiles")).toArray()) {
            const QJsonObject po = p.toObject();
            out.profiles.push_back({text(po.value(QLatin1String("name"))), text(po.value(QLatin1String("xml"))),
                                    std::uint32_t(po.value(QLatin1String("flags")).toInt(0))});
        }
        for (const QJsonValue& name : o.value(QLatin1String("refuseProfiles")).toArray())
            out.refusedProfiles.push_back(text(name));
        return scanBehaviour(where + QStringLiteral(".scan"), o.value(QLatin1String("scan")).toObject(), out.scan);
    }

    // Reads how a connect to one SSID goes: an immediate refusal code, or the notifications that
    // follow. An empty list is valid and gives a connect that is accepted but never reports a
    // result of its own.
    bool connectOutcome(const QString& where, const QJsonObject& o, ConnectOutcome& out)
    {
        if (o.contains(QLatin1String("refuse")) && !number(where, o.value(QLatin1String("refuse")), out.refuse))
            return false;
        const QJsonArray list = o.value(QLatin1String("notifications")).toArray();
        for (int i = 0; i < list.size(); ++i) {
            const QString at = where + QStringLiteral(".notifications[%1]").arg(i);
            const QJsonObject n = list.at(i).toObject();
            ConnectNotification notification;
            // A notification may carry its own SSID. Without one, hasSsid is false and the service
            // fills in the SSID of the profile being connected.
            if (!ssid(at, n, notification.ssid, notification.hasSsid))
                return false;
            // The two names cover the usual results; other codes are given as numbers. A missing
            // code is an error, as number does not accept an absent value.
            const QJsonValue code = n.value(QLatin1String("code"));
            if (code == QLatin1String("complete"))
                notification.code = kAcmConnectionComplete;
            else if (code == QLatin1String("fail"))
                notification.code = kAcmConnectionAttemptFail;
            else if (!number(at, code, notification.code))
                return false;
            if (n.contains(QLatin1String("reason")) && !number(at, n.value(QLatin1String("reason")), notification.reason))
                return false;
            notification.delayMs = n.value(QLatin1String("delayMs")).toInt(notification.delayMs);
            out.notifications.push_back(notification);
        }
        return true;
    }

    bool adapters(const QJsonObject& o, Scenario& scenario)
    {
        // The answers are kept in document order, because getAdaptersAddresses uses up one per
        // call from the front.
        for (const QJsonValue& answer : o.value(QLatin1String("answers")).toArray()) {
            std::uint32_t code = 0;
            if (!number(QStringLiteral("adapters.answers"), answer, code))
                return false;
            scenario.adapterAnswers.push_back(code);
        }
        const QJsonArray list = o.value(QLatin1String("list")).toArray();
        for (int i = 0; i < list.size(); ++i) {
            const QString where = QStringLiteral("adapters.list[%1]").arg(i);
            const QJsonObject a = list.at(i).toObject();
            AdapterAddresses adapter;
            adapter.adapterName = a.value(QLatin1String("name")).toString().toStdString();
            adapter.interfaceType = std::uint32_t(a.value(QLatin1String("type")).toInt(int(kInterfaceTypeIeee80211)));
            for (const QJsonValue& g : a.value(QLatin1String("gateways")).toArray()) {
                // The element is added first and parsed in place; on a failure the half-filled
                // adapter is dropped with the rest of the parse.
                adapter.gateways.emplace_back();
                if (!address(where, g, adapter.gateways.back()))
                    return false;
            }
            if (!address(where, a.value(QLatin1String("dhcpServer")), adapter.dhcpv4Server))
                return false;
            for (const QJsonValue& d : a.value(QLatin1String("dnsServers")).toArray()) {
                adapter.dnsServers.emplace_back();
                if (!address(where, d, adapter.dnsServers.back()))
                    return false;
            }
            scenario.adapters.push_back(std::move(adapter));
        }
        return true;
    }

    // Reads the root object. Interfaces come before systemScans because the scans refer to them by
    // index and are checked against the finished list.
    bool scenario(const QJsonObject& root, Scenario& out)
    {
        out.openable = root.value(QLatin1String("openable")).toBool(true);
        const QJsonArray interfaces = root.value(QLatin1String("interfaces")).toArray();
        for (int i = 0; i < interfaces.size(); ++i) {
            ScenarioInterface entry;
            if (!interface(i, interfaces.at(i).toObject(), entry))
                return false;
            out.interfaces.push_back(std::move(entry));
        }
        const QJsonObject connects = root.value(QLatin1String("connect")).toObject();
        for (auto it = connects.begin(); it != connects.end(); ++it) {
            ConnectOutcome outcome;
            if (!connectOutcome(QStringLiteral("connect.") + it.key(), it.value().toObject(), outcome))
                return false;
            // Keyed by the UTF-8 bytes of the JSON key, the same form in which connect looks up
            // the SSID of a profile.
            out.connectOutcomes[it.key().toUtf8().toStdString()] = outcome;
        }
        for (const QJsonValue& s : root.value(QLatin1String("systemScans")).toArray()) {
            const QJsonObject so = s.toObject();
            SystemScan scan;
            scan.interfaceIndex = so.value(QLatin1String("interface")).toInt(0);
            scan.afterMs = so.value(QLatin1String("afterMs")).toInt(0);
            if (so.contains(QLatin1String("failReason")) &&
                !number(QStringLiteral("systemScans"), so.value(QLatin1String("failReason")), scan.failReason))
                return false;
            // The index defaults to 0, so in a scenario without interfaces even a scan that names
            // none is rejected. The service later uses the index without another check.
            if (scan.interfaceIndex < 0 || scan.interfaceIndex >= int(out.interfaces.size()))
                return fail(QStringLiteral("systemScans"), QStringLiteral("no such interface"));
            out.systemScans.push_back(scan);
        }
        if (!adapters(root.value(QLatin1String("adapters")).toObject(), out))
            return false;
        const QJsonObject reasons = root.value(QLatin1String("reasonTexts")).toObject();
        for (auto it = reasons.begin(); it != reasons.end(); ++it) {
            std::uint32_t code = 0;
            // JSON keys are strings, so the key is wrapped in a value to reuse number; both
            // "196610" and "0x30002" address the same reason code.
            if (!number(QStringLiteral("reasonTexts"), QJsonValue(it.key()), code))
                return false;
            out.reasonTexts[code] = text(it.value());
        }
        return true;
    }
};

} // namespace

bool parseScenario(const std::string& json, Scenario& scenario, std::string& error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        error = "not a JSON object: " + parseError.errorString().toStdString();
        return false;
    }
    Reader reader;
    Scenario parsed;
    if (!reader.scenario(document.object(), parsed)) {
        error = reader.error;
        return false;
    }
    // Reached only after complete success, so on an error the caller's scenario keeps its former
    // content.
    scenario = std::move(parsed);
    return true;
}

// Accepts the braced form only: 32 hex digits, four dashes and two braces make the 38 characters.
// The guid is written after the checks, so it is unchanged on failure.
bool parseGuid(const std::string& text, Guid& guid)
{
    unsigned int d[11];
    char close = 0;
    // Twelve conversions are the eleven numbers plus the closing character. The final %c is there
    // because sscanf would not report a mismatch in literal text that follows the last number.
    if (text.size() != 38 ||
        std::sscanf(text.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x%c", &d[0], &d[1], &d[2], &d[3], &d[4], &d[5],
                    &d[6], &d[7], &d[8], &d[9], &d[10], &close) != 12 ||
        close != '}')
        return false;
    guid.data1 = d[0];
    guid.data2 = std::uint16_t(d[1]);
    guid.data3 = std::uint16_t(d[2]);
    // d[0] to d[2] went into the three leading fields, so the eight single bytes start at d[3].
    for (int i = 0; i < 8; ++i)
        guid.data4[size_t(i)] = std::uint8_t(d[3 + i]);
    return true;
}

} // namespace wlanservice
