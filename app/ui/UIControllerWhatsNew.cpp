// What's New: the language code, the download of the newest page, the choice of the file to show
// and the pop-up rule; the address checks that carry the download.
#include "ui/UIController.h"

#include "settings/ApplicationSettings.h"
#include "core/IClientCore.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

const QStringList kLanguageCodes = {QStringLiteral("ar"), QStringLiteral("da"), QStringLiteral("de"),
                                    QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fi"),
                                    QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("ja"),
                                    QStringLiteral("ko"), QStringLiteral("nl"), QStringLiteral("nb"),
                                    QStringLiteral("pt"), QStringLiteral("ru"), QStringLiteral("sv"),
                                    QStringLiteral("zh")};

bool isDevelopmentBuild(const QString& majorMinor)
{
    return majorMinor == QLatin1String("UNSET") || majorMinor == QLatin1String("99.99");
}

// An asset host setting as a base URL: https anywhere, plain http only to this machine.
QUrl allowedHost(const QString& setting)
{
    const QUrl url(setting.trimmed());
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    if (url.scheme() == QLatin1String("https"))
        return url;
    const QHostAddress address(url.host());
    const bool loopback = url.host() == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
    return url.scheme() == QLatin1String("http") && loopback ? url : QUrl();
}

// Earliest date for a missing or unreadable text.
QDate releaseDate(const QString& versionRelease)
{
    const QDate date = QDate::fromString(versionRelease.mid(versionRelease.lastIndexOf(QLatin1Char('/')) + 1),
                                         Qt::ISODate);
    return date.isValid() ? date : QDate(1, 1, 1);
}

} // namespace

QString UIController::majorMinor(const QString& clientVersion)
{
    const int first = clientVersion.indexOf(QLatin1Char('.'));
    const int second = first < 0 ? -1 : clientVersion.indexOf(QLatin1Char('.'), first + 1);
    return second < 0 ? clientVersion : clientVersion.left(second);
}

QUrl UIController::whatsNewUrl(const QString& clientVersion, bool preRelease, const QString& languageCode,
                               const QString& hostA, const QString& hostB)
{
    const QString version = majorMinor(clientVersion);
    QString path;
    QString host = hostA;
    if (version == QLatin1String("UNSET")) {
        path = QStringLiteral("/lumaportal/testing/WhatsNew/");
    } else if (version == QLatin1String("99.99")) {
        path = QStringLiteral("/lumaportal/alpha/WhatsNew/");
    } else if (preRelease) {
        path = QStringLiteral("/lumaportal/prerelease/WhatsNew/%1/").arg(version);
    } else {
        host = hostB;
        path = QStringLiteral("/lumaportal/release/WhatsNew/%1/").arg(version);
    }
    QUrl url = allowedHost(host);
    if (url.isEmpty()) {
        LOL_WARNING << "[UIController::whatsNewUrl] The asset host setting is missing or not allowed.";
        return QUrl();
    }
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path + QStringLiteral("WhatsNew_%1.json").arg(languageCode));
    return url;
}

void UIController::setLanguageCode()
{
    const QStringList languages = m_environment.uiLanguages();
    if (!languages.isEmpty())
        m_languageCode = languages.first().left(2);
    if (m_languageCode == QLatin1String("nn") || m_languageCode == QLatin1String("no"))
        m_languageCode = QStringLiteral("nb");
    if (!kLanguageCodes.contains(m_languageCode))
        m_languageCode = QStringLiteral("en");
    else if (m_languageCode == QLatin1String("zh"))
        m_languageCode = m_environment.localeName().left(5);
}

QString UIController::getGeoInfo()
{
    if (m_geoInfo.isEmpty())
        m_geoInfo = m_environment.geoInfo();
    return m_geoInfo;
}

void UIController::checkForWhatsNewUpdate()
{
    const QString version = m_environment.clientVersion();
    ApplicationSettings* s = settings();
    const QUrl url = whatsNewUrl(version, s && s->isPreRelease(), m_languageCode,
                                 m_environment.deploymentValue(QStringLiteral("WhatsNewHostA")),
                                 m_environment.deploymentValue(QStringLiteral("WhatsNewHostB")));
    if (url.isEmpty())
        return;
    m_whatsNewAddress = url.toString();
    checkInternetConnection(url, false);
}

void UIController::checkInternetConnection(const QUrl& url, bool headerOnly)
{
    LOL_DEBUG << "[UIController::checkInternetConnection] url = " << url.toString();
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        connect(m_network, &QNetworkAccessManager::finished, this, &UIController::onUrlChecked);
    }
    QNetworkRequest request(url);
    const QString version = m_environment.clientVersion();
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Lumaportal/%1 (%2 %3)")
                                                            .arg(version, QSysInfo::productType(),
                                                                 QSysInfo::productVersion()));
    if (headerOnly)
        m_network->head(request);
    else
        m_network->get(request);
}

void UIController::onUrlChecked(QNetworkReply* reply)
{
    LOL_DEBUG << "[UIController::onUrlChecked]";
    const QUrl url = reply->url();
    const bool isWhatsNew = url.toString().compare(m_whatsNewAddress, Qt::CaseInsensitive) == 0;
    if (reply->error() != QNetworkReply::NoError) {
        if (isWhatsNew) {
            if (m_languageCode != QLatin1String("en")) {
                m_languageCode = QStringLiteral("en");
                checkForWhatsNewUpdate();
            } else {
                setLanguageCode();
            }
        }
        LOL_ERROR << QStringLiteral("[UIController::onUrlChecked] The checked Url [%1] does NOT exist.\nError reason: "
                                    "code %2, %3")
                         .arg(url.toString())
                         .arg(int(reply->error()))
                         .arg(reply->errorString());
    } else {
        if (isWhatsNew) {
            // Only a What's New file name may be written into the data folder.
            const QString name = url.path().mid(url.path().lastIndexOf(QLatin1Char('/')) + 1);
            static const QRegularExpression allowed(QStringLiteral("^WhatsNew_[a-z]{2}(_[A-Z]{2})?\\.json$"));
            if (allowed.match(name).hasMatch())
                saveDownloadedFile(reply, QDir(m_appDataFolder).filePath(name));
            else
                LOL_WARNING << "[UIController::onUrlChecked] Not a What's New file name; nothing is saved.";
        }
        emit checkUrlExisted(url);
    }
    reply->deleteLater();
}

bool UIController::saveDownloadedFile(QNetworkReply* reply, const QString& path)
{
    LOL_DEBUG << "[UIController::saveDownloadedFile]";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LOL_ERROR << "[UIController::saveDownloadedFile] Cannot write " << path;
        return false;
    }
    file.write(reply->readAll());
    LOL_INFO << QStringLiteral("[UIController::saveDownloadedFile] File written to %1.").arg(path);
    return true;
}

QJsonObject UIController::getJSONObjectOfWhatsNew(bool fromDownload, bool inLanguage)
{
    const QString folder = fromDownload ? m_appDataFolder : m_environment.whatsNewResourceFolder;
    const QString path = folder + QLatin1Char('/') +
                         QStringLiteral("WhatsNew_%1.json").arg(inLanguage ? m_languageCode : QStringLiteral("en"));
    QFile file(path);
    if (!file.exists()) {
        LOL_INFO << "The What's New file does NOT exist, path: " << path;
        return QJsonObject();
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QJsonObject();
    const QByteArray content = file.readAll();
    if (content.isEmpty())
        return QJsonObject();
    const QString clientVersion = majorMinor(m_environment.clientVersion());
    const QJsonDocument document = QJsonDocument::fromJson(content);
    if (!document.isObject()) {
        LOL_INFO << "The JSON format is incorrect.";
        return QJsonObject();
    }
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("version")).toString() != clientVersion && !isDevelopmentBuild(clientVersion))
        return QJsonObject();
    return object;
}

QString UIController::getJSONStringOfWhatsNew()
{
    for (const auto& candidate : {std::make_pair(true, true), std::make_pair(true, false), std::make_pair(false, true),
                                  std::make_pair(false, false)}) {
        const QJsonObject object = getJSONObjectOfWhatsNew(candidate.first, candidate.second);
        if (!object.isEmpty())
            return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
    }
    LOL_INFO << "The JSON object is empty.";
    return QString();
}

QString UIController::getWhatsNewVersionRelease()
{
    const QString text = getJSONStringOfWhatsNew();
    if (text.isEmpty())
        return QString();
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    return object.value(QStringLiteral("version")).toString() + QLatin1Char('/') +
           object.value(QStringLiteral("release")).toString();
}

bool UIController::checkIfPopUpWhatsNew()
{
    if (isAppFromButton())
        return false;
    const QString current = getWhatsNewVersionRelease();
    ApplicationSettings* s = settings();
    if (current.isEmpty() || !s)
        return false;
    if (releaseDate(current) <= releaseDate(s->getWhatsNewVersion()))
        return false;
    s->setWhatsNewVersion(current);
    return true;
}
