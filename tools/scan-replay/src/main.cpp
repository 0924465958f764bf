// scan-replay: plays a scan log (the presence detector's JSON-lines format) back, one scan per
// batch, either printed as the bodies of the leave-room REST route or posted to a client's local
// REST API (loopback only).
//
//   scan-replay [--print | --rest URL] [--interval MS | --speed X] [--batches FROM:TO] FILE
//
// --rest takes the API's base, for example http://127.0.0.1:4003/v1.0, and posts each batch to
// "<base>/leaveRoom/updateNetwork"; the answers are printed, and the exit status is 1 when one is
// not {"result": 0}. Batches are paced by the gaps between their times of day (divided by --speed),
// or by a fixed --interval. FROM:TO picks batches by index (TO excluded; either may be left out).
#include "scanreplay/ScanLog.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

struct Options {
    QString file;
    QUrl rest;
    bool print = false;
    int interval = -1;
    double speed = 1.0;
    int from = 0;
    int to = -1;
};

int usage(const char* why)
{
    std::fprintf(stderr,
                 "scan-replay: %s\nusage: scan-replay [--print | --rest URL] [--interval MS | --speed X] "
                 "[--batches FROM:TO] FILE\n",
                 why);
    return 2;
}

bool isLoopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool parseRange(const QString& text, int& from, int& to)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    bool ok = true;
    const QString a = text.left(colon), b = text.mid(colon + 1);
    from = a.isEmpty() ? 0 : a.toInt(&ok);
    if (!ok || from < 0)
        return false;
    to = b.isEmpty() ? -1 : b.toInt(&ok);
    return ok && (to < 0 || to >= from);
}

// Posts the batches one after the other, each after its pause.
class Poster : public QObject {
public:
    Poster(QUrl endpoint, std::vector<scanreplay::ScanBatch> batches, std::vector<int> pauses)
        : m_endpoint(std::move(endpoint)), m_batches(std::move(batches)), m_pauses(std::move(pauses))
    {
    }
    void next()
    {
        if (m_index >= m_batches.size()) {
            QCoreApplication::exit(m_failed ? 1 : 0);
            return;
        }
        QTimer::singleShot(m_pauses[m_index], this, [this] { post(); });
    }

private:
    void post()
    {
        QNetworkRequest request(m_endpoint);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setTransferTimeout(10000);
        const QByteArray body = QJsonDocument(scanreplay::restBody(m_batches[m_index])).toJson(QJsonDocument::Compact);
        QNetworkReply* reply = m_network.post(request, body);
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            reply->deleteLater();
            const QByteArray answer = reply->readAll();
            const QJsonObject object = QJsonDocument::fromJson(answer).object();
            const bool ok = reply->error() == QNetworkReply::NoError && object.value(QStringLiteral("result")).toInt(-1) == 0;
            std::printf("batch %zu: %s\n", m_index, ok ? "ok" : (reply->error() != QNetworkReply::NoError
                                                                     ? reply->errorString().toUtf8().constData()
                                                                     : answer.simplified().constData()));
            std::fflush(stdout);
            m_failed = m_failed || !ok;
            ++m_index;
            next();
        });
    }

    QUrl m_endpoint;
    std::vector<scanreplay::ScanBatch> m_batches;
    std::vector<int> m_pauses;
    QNetworkAccessManager m_network;
    std::size_t m_index = 0;
    bool m_failed = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Options options;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--print")) {
            options.print = true;
        } else if (a == QLatin1String("--rest") && hasValue) {
            options.rest = QUrl(args.at(++i));
        } else if (a == QLatin1String("--interval") && hasValue) {
            bool ok = false;
            options.interval = args.at(++i).toInt(&ok);
            if (!ok || options.interval < 0)
                return usage("--interval takes milliseconds");
        } else if (a == QLatin1String("--speed") && hasValue) {
            bool ok = false;
            options.speed = args.at(++i).toDouble(&ok);
            if (!ok || options.speed <= 0)
                return usage("--speed takes a positive number");
        } else if (a == QLatin1String("--batches") && hasValue) {
            if (!parseRange(args.at(++i), options.from, options.to))
                return usage("--batches takes FROM:TO");
        } else if (!a.startsWith(QLatin1String("--")) && options.file.isEmpty()) {
            options.file = a;
        } else {
            return usage("unknown or incomplete option");
        }
    }
    if (options.file.isEmpty())
        return usage("no scan log given");
    if (options.print == options.rest.isValid())
        return usage("give exactly one of --print and --rest");
    if (options.rest.isValid() && (options.rest.scheme() != QLatin1String("http") || !isLoopback(options.rest)))
        return usage("--rest must be an http URL on the loopback address");

    std::vector<scanreplay::ScanBatch> all;
    QString error;
    if (!scanreplay::readScanLog(options.file, all, error)) {
        std::fprintf(stderr, "scan-replay: %s\n", error.toUtf8().constData());
        return 1;
    }
    const int end = options.to < 0 ? int(all.size()) : std::min(options.to, int(all.size()));
    std::vector<scanreplay::ScanBatch> batches;
    for (int i = options.from; i < end; ++i)
        batches.push_back(all[std::size_t(i)]);

    if (options.print) {
        for (const scanreplay::ScanBatch& batch : batches)
            std::printf("%s\n", QJsonDocument(scanreplay::restBody(batch)).toJson(QJsonDocument::Compact).constData());
        return 0;
    }
    if (batches.empty())
        return 0;
    std::vector<int> pauses;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        if (i == 0)
            pauses.push_back(0);
        else if (options.interval >= 0)
            pauses.push_back(options.interval);
        else
            pauses.push_back(int(scanreplay::gapMs(batches[i - 1], batches[i]) / options.speed));
    }
    QUrl endpoint = options.rest;
    endpoint.setPath(endpoint.path().remove(QRegularExpression(QStringLiteral("/+$"))) +
                     QStringLiteral("/leaveRoom/updateNetwork"));
    Poster poster(endpoint, std::move(batches), std::move(pauses));
    poster.next();
    return app.exec();
}
