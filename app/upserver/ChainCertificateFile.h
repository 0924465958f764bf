#pragma once

#include <QString>

#include <memory>

class QTemporaryFile;

namespace upserver {

// The room-dock chain certificate as a file for the room-dock session: a private temporary file in
// the user's runtime folder that receives the chain again before each start. Connection thread only.
class ChainCertificateFile {
public:
    ChainCertificateFile();
    ~ChainCertificateFile();

    // Replaces the file's content with the resource (or file) at `source`. False, with the file left
    // empty, when the source cannot be read or is empty or the file cannot be written: a room dock
    // must not start on a stale or missing chain.
    bool refresh(const QString& source);
    QString fileName() const;

private:
    std::unique_ptr<QTemporaryFile> m_file;
};

} // namespace upserver
