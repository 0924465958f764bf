#include "audio/audio.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

namespace audio {

namespace {

constexpr int kQueryTimeoutMs = 2000;

// Runs pactl with a C locale; empty on any failure. The wait is bounded and logged when it expires.
QString runPactl(const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (program.isEmpty())
        return QString();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(kQueryTimeoutMs)) {
        LOL_WARNING << "[PulseAudioDevices] pactl did not answer within " << kQueryTimeoutMs << " ms";
        process.kill();
        process.waitForFinished(500);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PulseAudioDevices : public AudioDevices {
public:
    QString defaultPlaybackDeviceName() override
    {
        const QString sink = runPactl({QStringLiteral("get-default-sink")}).trimmed();
        if (sink.isEmpty())
            return QString();
        // "Name: <sink>" is followed, within the same sink block, by "Description: <friendly name>".
        bool inSink = false;
        const QStringList lines = runPactl({QStringLiteral("list"), QStringLiteral("sinks")}).split(QLatin1Char('\n'));
        for (const QString& raw : lines) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1String("Sink #")))
                inSink = false;
            else if (line.startsWith(QLatin1String("Name: ")))
                inSink = line.mid(6) == sink;
            else if (inSink && line.startsWith(QLatin1String("Description: ")))
                return line.mid(13);
        }
        return sink;
    }
};

} // namespace

std::unique_ptr<AudioDevices> make_audio() { return std::make_unique<PulseAudioDevices>(); }

} // namespace audio
