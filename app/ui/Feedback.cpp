/*
 * Gathers the log files, zips them into a private folder and hands the mail program a prepared
 * message with the archive. launchMailAsync checks on the caller's thread that a run can start,
 * takes the state to SENDING and starts makeLogArchive on a worker. The mail object's
 * sendMailPopupComplete then brings the state back to IDLE through onSendMailPopupComplete; until
 * it comes, further launches are turned away. What a run depends on comes in through an
 * Environment, which the second constructor lets a caller replace.
 */
#include "ui/Feedback.h"

#include "settings/ApplicationSettings.h"
#include "startup/IClientApplication.h"
#include "ui/ZipArchive.h"

#include <lol/lol.h>
#include <lol/QtStream.h>
#include <mail/IMail.h>

#include <QDir>
#include <QFileInfo>
#include <QtQml>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace client {

const QString& Feedback::subject()
{
    static const QString text = QStringLiteral("Feedback for lumaportal app");
    return text;
}

const QString& Feedback::body()
{
    static const QString text = QStringLiteral("- Which functions didn't work as expected? \n"
                                               "\n"
                                               "- What features would you add?\n"
                                               "\n"
                                               "- How easy was the app to use?\n"
                                               "     1. I need someone to show me how to use the app.\n"
                                               "     2. I need someone to show me how to use certain features.\n"
                                               "     3. It will take me a few uses to master the app.");
    return text;
}

Feedback::Environment Feedback::defaultEnvironment()
{
    Environment env;
    env.mail = mail::createMail();
    // The application is looked up at the moment of the call and not captured here, so a call made
    // while there is none yields nullopt instead of using a stale pointer.
    env.logFiles = []() -> std::optional<QStringList> {
        IClientApplication* application = IClientApplication::instance();
        if (!application)
            return std::nullopt;
        return application->getLogFileList();
    };
    // The user id in the name keeps the folders of two users of one temporary folder apart; with a
    // shared name the second user would fail the owner check of ensurePrivateFolder.
    env.archiveFolder = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/lumaportal-%1").arg(::getuid()));
    env.supportAddress = QStringLiteral("support@velto.com");
    env.supportPage = QStringLiteral("https://www.velto.com/support");
    if (IClientApplication* application = IClientApplication::instance()) {
        if (ApplicationSettings* settings = application->getApplicationSettings()) {
            env.supportAddress = settings->readValue(QStringLiteral("SupportMailAddress"), env.supportAddress);
            env.supportPage = settings->readValue(QStringLiteral("SupportWebPage"), env.supportPage);
        }
    }
    return env;
}

Feedback::Feedback(QObject* parent) : Feedback(defaultEnvironment(), parent) {}

Feedback::Feedback(Environment environment, QObject* parent) : QObject(parent), m_env(std::move(environment))
{
    // Registered under the full name that stateChanged spells out, so the state can travel through
    // queued connections.
    qRegisterMetaType<client::Feedback::State>("client::Feedback::State");
    if (m_env.mail)
        connect(m_env.mail.get(), &mail::IMail::sendMailPopupComplete, this, &Feedback::onSendMailPopupComplete);
}

Feedback::~Feedback()
{
    // valid() is false until the first launch, and waiting on such a future is undefined
    // behaviour. The worker uses this object and its mail object, so it must end while both still
    // stand.
    if (m_mailTask.valid())
        m_mailTask.wait();
}

void Feedback::registerQmlType()
{
    static const bool registered = [] {
        qmlRegisterType<Feedback>("com.velto.Feedback", 1, 0, "Feedback");
        return true;
    }();
    Q_UNUSED(registered)
}

QString Feedback::archivePath() const
{
    return QDir::cleanPath(m_env.archiveFolder + QLatin1Char('/') + QLatin1String(kArchiveName));
}

void Feedback::setState(State state)
{
    m_state.exchange(state);
    emit stateChanged(state);
}

void Feedback::launchMailAsync()
{
    if (!m_env.mail) {
        LOL_WARNING << "[Feedback::launchMailAsync] Mail function doesn't support";
        return;
    }
    if (m_state.load() == SENDING) {
        LOL_WARNING << "[Feedback::launchMailAsync] Feedback is prepairing the mail, please wait and try again.";
        emit stateChanged(SENDING);
        return;
    }
    const std::optional<QStringList> logFiles = m_env.logFiles ? m_env.logFiles() : std::nullopt;
    if (!logFiles)
        return;
    if (logFiles->isEmpty()) {
        LOL_WARNING << "[Feedback::launchMailAsync] The log is not existed";
        return;
    }
    // The worker adds to this same mail object, so what an earlier run left is dropped before it
    // starts; otherwise a second run could carry the archive and the recipient twice.
    m_env.mail->clearAttachments();
    m_env.mail->clearRecipients();
    setState(SENDING);
    // The previous task has reported (the state was IDLE); its future only waits for its last lines.
    m_mailTask = std::async(std::launch::async, [this, files = *logFiles] { makeLogArchive(files); });
}

void Feedback::makeLogArchive(const QStringList& logFiles)
{
    std::vector<std::string> paths;
    paths.reserve(size_t(logFiles.size()));
    for (const QString& path : logFiles)
        paths.push_back(path.toUtf8().toStdString());
    std::unique_ptr<ZipArchive> archive = createZipArchive();
    const QString path = archivePath();
    LOL_DEBUG << "[Feedback::launchMailAsync] ZIP file path : " << path;
    bool attached = false;
    // The folder is checked before anything is written into it. A failed check or a failed zip
    // does not stop the mail, which then goes out without an attachment.
    if (ensurePrivateFolder(m_env.archiveFolder))
        attached = archive->createArchive(path.toUtf8().toStdString(), paths) && QFileInfo::exists(path);
    else
        LOL_WARNING << "[Feedback::launchMailAsync] The archive folder is not private: " << m_env.archiveFolder;
    if (attached)
        m_env.mail->addAttachment(path);
    m_env.mail->addRecipient({m_env.supportAddress, QString()});
    m_env.mail->sendMail(subject(), body());
}

void Feedback::onSendMailPopupComplete(bool isSuccess)
{
    if (!isSuccess)
        LOL_ERROR << "[Feedback::launchMailAsync] Failed to launch mail client";
    // IDLE comes before launchComplete so that a handler of launchComplete can launch again at
    // once; in the other order it would be turned away as still SENDING.
    setState(IDLE);
    emit launchComplete(isSuccess);
}

// An existing folder passes mkdir with EEXIST and is then judged by lstat, which reports a link
// itself and not its target, so a link fails S_ISDIR. The mask 0077 picks out the rights of group
// and others: mode 0755 gives 0055, so the folder is taken down to 0700, while 0700 gives 0 and
// needs no chmod.
bool ensurePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    if (::lstat(native.constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    return (info.st_mode & 0077) == 0 || ::chmod(native.constData(), 0700) == 0;
}

} // namespace client
