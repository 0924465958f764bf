#include "testsupport/Process.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdlib>

namespace testsupport {

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input, int timeoutMs)
{
    QStringList args;
    for (const auto& argument : arguments)
        args << QString::fromStdString(argument);
    QProcess process;
    process.start(QString::fromStdString(program), args);
    ProcessResult result;
    if (!process.waitForStarted(10000))
        return result;
    if (!input.empty())
        process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    result.output = process.readAllStandardOutput().toStdString();
    result.error = process.readAllStandardError().toStdString();
    return result;
}

std::string findProgram(const std::string& name)
{
    return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

std::string sourceDir()
{
    const char* dir = std::getenv("LUMA_SOURCE_DIR");
    return dir ? dir : LUMA_DEFAULT_SOURCE_DIR;
}

std::string binaryDir()
{
    const char* dir = std::getenv("LUMA_BINARY_DIR");
    return dir ? dir : LUMA_DEFAULT_BINARY_DIR;
}

} // namespace testsupport
