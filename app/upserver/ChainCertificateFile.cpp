/*
 * Rewrites one temporary file, kept for the object's lifetime, with the current certificate chain
 * on each refresh.
 */
#include "upserver/ChainCertificateFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace upserver {

// In the user's runtime folder ($XDG_RUNTIME_DIR), not the shared temporary folder.
ChainCertificateFile::ChainCertificateFile()
    : m_file(std::make_unique<QTemporaryFile>(
          QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
              .filePath(QStringLiteral("lumaportal-chain-XXXXXX.pem"))))
{
}

// Defined here because unique_ptr needs the complete QTemporaryFile to delete it.
ChainCertificateFile::~ChainCertificateFile() = default;

bool ChainCertificateFile::refresh(const QString& source)
{
    if (!m_file->open())
        return false;
    // Reopening keeps the old content; without this a shorter chain would leave the previous one's
    // tail.
    m_file->resize(0);
    QFile chain(source);
    const QByteArray pem = chain.open(QIODevice::ReadOnly) ? chain.readAll() : QByteArray();
    // A short write or failed flush counts as failure.
    const bool written = !pem.isEmpty() && m_file->write(pem) == pem.size() && m_file->flush();
    if (!written)
        m_file->resize(0);
    m_file->close();
    return written;
}

QString ChainCertificateFile::fileName() const { return m_file->fileName(); }

} // namespace upserver
