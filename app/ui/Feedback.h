#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace mail {
class IMail;
}

namespace client {

// Feedback by mail: packs the client's log files into one zip archive in a folder private to the
// user and opens the user's mail program with a prepared message to the support mailbox and the
// archive attached. The packing and the hand-over run on a worker task; the outcome comes back as
// launchComplete on the GUI thread. At most one run at a time (IDLE -> SENDING -> IDLE). QML knows
// the type as "Feedback" of "com.velto.Feedback" 1.0.
class Feedback : public QObject {
    Q_OBJECT
    Q_PROPERTY(State feebackState READ state NOTIFY stateChanged)
    Q_PROPERTY(QString supportPage READ supportPage CONSTANT)
public:
    enum State { IDLE = 0, SENDING = 1 };
    Q_ENUM(State)

    struct Environment {
        std::unique_ptr<mail::IMail> mail;
        // The log files to pack; nullopt when there is no application object.
        std::function<std::optional<QStringList>()> logFiles;
        // Folder of the archive: created 0700 when missing; used only when it is a real folder
        // (not a link) owned by the user.
        QString archiveFolder;
        QString supportAddress;
        QString supportPage;
    };

    static constexpr const char* kArchiveName = "lumaportal.zip";
    static const QString& subject();
    static const QString& body();

    // The platform's mail program, the application's log files, a per-user folder below the
    // temporary folder, and the support mailbox and page of the settings.
    explicit Feedback(QObject* parent = nullptr);
    Feedback(Environment environment, QObject* parent = nullptr);
    // Waits for a running worker task before the mail object goes.
    ~Feedback() override;

    static void registerQmlType();
    static Environment defaultEnvironment();

    State state() const { return m_state.load(); }
    QString supportPage() const { return m_env.supportPage; }
    QString archivePath() const;

    Q_INVOKABLE void launchMailAsync();
    Q_INVOKABLE bool isSupported() const { return false; }

signals:
    void stateChanged(client::Feedback::State currentState);
    void launchComplete(bool isSuccess);

private slots:
    void onSendMailPopupComplete(bool isSuccess);

private:
    void makeLogArchive(const QStringList& logFiles);
    void setState(State state);

    Environment m_env;
    std::future<void> m_mailTask;
    std::atomic<State> m_state{IDLE};
};

// Creates (0700) or checks the folder: a real folder, not a link, owned by the calling user and
// closed to others. False when it is not.
bool ensurePrivateFolder(const QString& path);

} // namespace client
