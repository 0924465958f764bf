#pragma once

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QUrl>

class BaseUnitFileInfo;
class ClientCore;

// Receives the whiteboard and annotation files the Base Unit offers and, once a file has been
// written, tells the client core (`annotationFileDownloaded`). Process-wide, created with the core
// on first use. This part keeps the offers and reports written files; the download and the file
// writing grow here with the user interface bridge. GUI thread only. Holds the core weakly: a core
// that is gone receives nothing.
class AnnotationFileHandler {
public:
    static AnnotationFileHandler& instance(ClientCore* core);

    void startFileDownload(QSharedPointer<BaseUnitFileInfo> fileInfo);
    // A file has been written to `fileUrl`.
    void fileDownloaded(const QUrl& fileUrl);

    const QList<QSharedPointer<BaseUnitFileInfo>>& offers() const { return m_offers; }
    void clearOffers() { m_offers.clear(); }

private:
    AnnotationFileHandler() = default;

    QPointer<ClientCore> m_core;
    QList<QSharedPointer<BaseUnitFileInfo>> m_offers;
};
