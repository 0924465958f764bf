// The installer hand-over against an https file server on loopback (its CA, made by openssl, trusted
// through the deployment value), with installers signed by the pinned publisher, by another signer or
// not at all.
#include "UiRig.h"

#include "connection/tests/LogLines.h"

#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Makes its keys and certificates with openssl, then serves the www folder over TLS from a python3
// child process that lives as long as the object. It keeps only a reference to the directory, so
// the TempDir has to outlive it.
class InstallerServer {
public:
    explicit InstallerServer(testsupport::TempDir& dir) : m_dir(dir)
    {
        // Without openssl the constructor ends here with m_port still 0, so ready() is false and
        // the test skips instead of failing.
        m_openssl = testsupport::findProgram("openssl");
        if (m_openssl.empty())
            return;
        QDir().mkpath(QString::fromStdString(dir.file("www")));
        run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             dir.file("ca.key"), "-out", dir.file("ca.pem"), "-days", "2", "-subj", "/O=Velto test/CN=Download CA",
             "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
        // The request names both localhost and 127.0.0.1. url() addresses the server by IP, so the
        // IP entry is the one a host check needs.
        run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             dir.file("server.key"), "-out", dir.file("server.csr"), "-subj", "/O=Velto test/CN=localhost", "-addext",
             "subjectAltName=DNS:localhost,IP:127.0.0.1"});
        // Signing a request drops its extensions by default; copyall carries the subjectAltName
        // over into server.pem.
        run({"x509", "-req", "-in", dir.file("server.csr"), "-CA", dir.file("ca.pem"), "-CAkey", dir.file("ca.key"),
             "-CAcreateserial", "-out", dir.file("server.pem"), "-days", "2", "-copy_extensions", "copyall"});
        // Two self-signed signers made the same way. They differ in key and name, and only
        // publisher.pem is pinned by the test.
        for (const char* signer : {"publisher", "other"})
            run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                 dir.file(std::string(signer) + ".key"), "-out", dir.file(std::string(signer) + ".pem"), "-days", "2",
                 "-subj", std::string("/O=Velto test/CN=") + signer});
        // An https file server (python3's standard library) on loopback with the CA's server certificate.
        testsupport::writeFile(dir.file("serve.py"), R"(import functools, http.server, ssl, sys
root, cert, key = sys.argv[1:4]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=root)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
)");
        m_server.setProgram(QString::fromStdString(testsupport::findProgram("python3")));
        // The order matches the script's sys.argv[1:4]: root, certificate, key. The script binds
        // port 0, so the system picks a free port, and it prints that port with a flush because
        // output to a pipe is otherwise buffered.
        m_server.setArguments({QString::fromStdString(dir.file("serve.py")), QString::fromStdString(dir.file("www")),
                               QString::fromStdString(dir.file("server.pem")),
                               QString::fromStdString(dir.file("server.key"))});
        m_server.start();
        const QRegularExpression portLine(QStringLiteral("PORT (\\d+)"));
        testsupport::spinUntil(
            [&] {
                m_output += QString::fromLatin1(m_server.readAllStandardOutput());
                const auto match = portLine.match(m_output);
                if (match.hasMatch())
                    m_port = match.captured(1).toInt();
                // Also stops when the process has ended or never started, so a missing python3
                // doesn't cost the full ten seconds.
                return m_port != 0 || m_server.state() == QProcess::NotRunning;
            },
            10000);
    }
    ~InstallerServer()
    {
        // serve_forever never returns, so the child must be killed; the wait reaps it before
        // QProcess is destroyed.
        m_server.kill();
        m_server.waitForFinished(3000);
    }

    bool ready() const { return m_port != 0; }
    // An installer in the served folder; signer "" leaves it unsigned.
    void addInstaller(const std::string& name, const std::string& signer)
    {
        // The signature is a detached DER file beside the installer: setup-other.run gets
        // setup-other.run.p7s. -binary signs the bytes as they are, without line-ending
        // translation.
        const std::string path = m_dir.file("www/" + name);
        testsupport::writeFile(path, "#!/bin/sh\necho installer " + name + "\n");
        if (!signer.empty())
            run({"cms", "-sign", "-binary", "-outform", "DER", "-in", path, "-signer", m_dir.file(signer + ".pem"),
                 "-inkey", m_dir.file(signer + ".key"), "-out", path + ".p7s"});
    }
    QUrl url(const QString& scheme, const QString& path) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_port).arg(path));
    }

private:
    // A separate void method because ASSERT_EQ can't be used in a constructor. A failed command
    // fails the test but leaves only run(); the caller carries on.
    void run(const std::vector<std::string>& arguments)
    {
        const testsupport::ProcessResult result = testsupport::runProcess(m_openssl, arguments);
        ASSERT_EQ(result.exitCode, 0) << result.error;
    }

    testsupport::TempDir& m_dir;
    std::string m_openssl;
    QProcess m_server;
    QString m_output;
    int m_port = 0;
};

} // namespace

TEST(UIControllerInstaller, OnlyAnHttpsInstallerOfThePinnedPublisherIsHandedOver)
{
    UiRig rig;
    // Declared after the rig so that it is destroyed first: the child stops before the folder it
    // serves goes away.
    InstallerServer server(rig.dir);
    if (!server.ready())
        GTEST_SKIP() << "the https file server did not start";
    // The pinned certificate and the download CA are both set before rig.build() makes the
    // controller.
    testsupport::writeFile(rig.dir.file("machine/Velto/Lumaportal Installer.conf"),
                           "[General]\nPublisherCertificate=" + rig.dir.file("publisher.pem") + "\n");
    rig.deployment.insert(QStringLiteral("DownloadCaCertificate"), QString::fromStdString(rig.dir.file("ca.pem")));
    server.addInstaller("setup-signed.run", "publisher");
    server.addInstaller("setup-other.run", "other");
    server.addInstaller("setup-unsigned.run", "");
    UIControllerEnvironment environment;
    environment.downloadFolder = QString::fromStdString(rig.dir.file("downloads"));
    UIController& ui = rig.build(std::move(environment));
    const QString downloads = QString::fromStdString(rig.dir.file("downloads"));

    struct Case {
        const char* name;
        QUrl url;
        bool fetched; // the file lands in the download folder
    } refused[] = {
        {"another signer", server.url(QStringLiteral("https"), QStringLiteral("/setup-other.run")), true},
        {"unsigned", server.url(QStringLiteral("https"), QStringLiteral("/setup-unsigned.run")), true},
        {"missing", server.url(QStringLiteral("https"), QStringLiteral("/setup-missing.run")), false},
        {"plain http", server.url(QStringLiteral("http"), QStringLiteral("/setup-signed.run")), false},
        {"a folder", server.url(QStringLiteral("https"), QStringLiteral("/setup/")), false},
        {"a parent folder", server.url(QStringLiteral("https"), QStringLiteral("/..")), false},
    };
    // Neither spy is cleared between cases, so the zero counts in the loop cover every refusal so
    // far.
    QSignalSpy command(&ui, &UIController::setRestartCommand);
    QSignalSpy exit(&ui, &UIController::appExit);
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Drops the lines left by the previous case, which could otherwise end this case's wait at
        // once.
        connectiontest::takeLines();
        ui.downloadAndExecute(c.url);
        // The refusal is the last step: a fetched file is refused after its signature arrives.
        EXPECT_TRUE(testsupport::spinUntil(
            [] {
                const auto lines = connectiontest::takeLines();
                return connectiontest::anyContains(lines, "nothing is started") ||
                       connectiontest::anyContains(lines, "Could not download file") ||
                       connectiontest::anyContains(lines, "Only an https address") ||
                       connectiontest::anyContains(lines, "The address names no file");
            },
            15000));
        // "/setup/" has an empty file name and "/.." has none starting with "setup-", so for these
        // two there is no file to look for.
        if (c.url.fileName().startsWith(QLatin1String("setup-"))) {
            EXPECT_EQ(QFile::exists(downloads + QLatin1Char('/') + c.url.fileName()), c.fetched);
        }
        EXPECT_EQ(command.count(), 0);
        EXPECT_EQ(exit.count(), 0);
    }

    // The accepted installer must come after the loop: the plain http case expects
    // setup-signed.run to be absent from the download folder.
    ui.downloadAndExecute(server.url(QStringLiteral("https"), QStringLiteral("/setup-signed.run")));
    ASSERT_TRUE(testsupport::spinUntil([&] { return exit.count() == 1; }, 15000));
    // Checked without a further wait, so the restart command has to be emitted no later than
    // appExit.
    ASSERT_EQ(command.count(), 1);
    const QString path = downloads + QStringLiteral("/setup-signed.run");
    EXPECT_EQ(command.at(0).at(0).toString(), path);
    EXPECT_TRUE(command.at(0).at(1).toStringList().isEmpty());
    struct stat status {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &status), 0);
    // The mask removes the file type bits. 0700 lets the owner read, write and run the installer
    // and gives group and others nothing.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // The call may reach the core after appExit was seen, hence a wait of its own.
    EXPECT_TRUE(testsupport::spinUntil([&] { return rig.core->core->calls().contains(QStringLiteral("mpExit")); }, 5000));
}
