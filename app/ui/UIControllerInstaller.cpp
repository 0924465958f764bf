// The installer hand-over of a client started from the Button: the installer and its detached
// signature are fetched over https, the installer must be signed by the pinned publisher, and only
// then it becomes the restart command (a program path without a shell) and the client exits.
#include "ui/UIController.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <signature/FileSignature.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSysInfo>

namespace {

constexpr int kTransferTimeoutMs = 60000;

// The last path segment when it can name a file of its own in the download folder; else "".
QString installerFileName(const QUrl& url)
{
    const QString name = url.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return QString();
    return name;
}

} // namespace

void UIController::downloadAndExecute(const QUrl& fileUrl)
{
    qDebug("%s", qUtf8Printable(QStringLiteral("[UIController::downloadAndExecute] fileUrl = ") + fileUrl.toString()));
    if (fileUrl.scheme() != QLatin1String("https") || fileUrl.host().isEmpty()) {
        LOL_ERROR << "[UIController::downloadAndExecute] Only an https address is fetched: " << fileUrl.toString();
        return;
    }
    const QString name = installerFileName(fileUrl);
    if (name.isEmpty()) {
        LOL_ERROR << "[UIController::downloadAndExecute] The address names no file: " << fileUrl.toString();
        return;
    }
    if (m_trayIcon)
        m_trayIcon->hide();
    const QString path = QDir(m_environment.downloadFolder).filePath(name);
    QNetworkReply* reply = getInstallerFile(fileUrl);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, fileUrl, path] { executeDownloadedFile(reply, fileUrl, path); });
}

QNetworkReply* UIController::getInstallerFile(const QUrl& url)
{
    if (!m_installerNetwork)
        m_installerNetwork = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Lumaportal/%1 (%2 %3)")
                          .arg(m_environment.clientVersion(), QSysInfo::productType(), QSysInfo::productVersion()));
    // No redirects: the address that was checked is the one fetched.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A deployment may trust one more certificate authority (a PEM file) for its own download host.
    const QString extraCa = m_environment.deploymentValue(QStringLiteral("DownloadCaCertificate"));
    if (!extraCa.isEmpty()) {
        QSslConfiguration configuration = request.sslConfiguration();
        configuration.setCaCertificates(configuration.caCertificates() + QSslCertificate::fromPath(extraCa));
        request.setSslConfiguration(configuration);
    }
    // A server that stops sending (or never ends the body) fails the download instead of holding it.
    request.setTransferTimeout(kTransferTimeoutMs);
    return m_installerNetwork->get(request);
}

void UIController::executeDownloadedFile(QNetworkReply* reply, const QUrl& fileUrl, const QString& path)
{
    LOL_DEBUG << "[UIController::executeDownloadedFile]";
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        LOL_ERROR << QStringLiteral("[UIController::executeDownloadedFile] Could not download file %1.").arg(fileUrl.toString());
        return;
    }
    if (!saveDownloadedFile(reply, path))
        return;
    QUrl signatureUrl = fileUrl;
    signatureUrl.setPath(fileUrl.path() + QStringLiteral(".p7s"));
    QNetworkReply* signatureReply = getInstallerFile(signatureUrl);
    connect(signatureReply, &QNetworkReply::finished, this,
            [this, signatureReply, path] { onSignatureDownloaded(signatureReply, path); });
}

void UIController::onSignatureDownloaded(QNetworkReply* reply, const QString& path)
{
    reply->deleteLater();
    const QString signaturePath = path + QStringLiteral(".p7s");
    QFile::remove(signaturePath);
    if (reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200 ||
        !saveDownloadedFile(reply, signaturePath)) {
        LOL_ERROR << "[UIController::executeDownloadedFile] The installer's signature could not be fetched; "
                     "nothing is started.";
        return;
    }
    if (!isFileSignatureValid(path.toStdString()) || !getFileSignerInfo(path.toStdString())) {
        LOL_ERROR << "[UIController::executeDownloadedFile] " << path
                  << " is not signed by the publisher; nothing is started.";
        return;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    LOL_INFO << "[UIController::executeDownloadedFile] Handing over to " << path;
    emit setRestartCommand(path, QStringList());
    emit appExit();
}
