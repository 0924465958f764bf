#include "AnnotationFileHandler.h"

#include "ClientCore.h"
#include "upserver/BaseUnitFileInfo.h"

#include <lol/lol.h>
#include <lol/QtStream.h>

AnnotationFileHandler& AnnotationFileHandler::instance(ClientCore* core)
{
    static AnnotationFileHandler handler;
    // A later core (the earlier one ended) takes the handler over.
    if (core && handler.m_core != core)
        handler.m_core = core;
    return handler;
}

void AnnotationFileHandler::startFileDownload(QSharedPointer<BaseUnitFileInfo> fileInfo)
{
    if (!fileInfo)
        return;
    QString id, title, description;
    fileInfo->getInfo(id, title, description);
    LOL_INFO << "[AnnotationFileHandler::startFileDownload] " << title;
    m_offers.append(fileInfo);
}

void AnnotationFileHandler::fileDownloaded(const QUrl& fileUrl)
{
    if (m_core)
        emit m_core->annotationFileDownloaded(fileUrl);
}
