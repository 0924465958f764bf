#include "upserver/WhiteBoardFileInfo.h"

#include <lol/lol.h>

WhiteBoardFileInfo::WhiteBoardFileInfo(QString aId, QString aTitle, QString aDescription)
    : BaseUnitFileInfo(std::move(aId), std::move(aTitle), std::move(aDescription))
{
}

WhiteBoardFileInfo::~WhiteBoardFileInfo()
{
    emit sgRemoved();
    LOL_DEBUG << "[WhiteBoardFileInfo::~WhiteBoardFileInfo]";
}

void WhiteBoardFileInfo::getInfo(QString& aId, QString& aTitle, QString& aDescription)
{
    aId = id;
    aTitle = title;
    aDescription = description;
}

void WhiteBoardFileInfo::accept()
{
    QMetaObject::invokeMethod(this, "onAccepted", Qt::QueuedConnection);
}

void WhiteBoardFileInfo::reject()
{
    QMetaObject::invokeMethod(this, "onRejected", Qt::QueuedConnection);
}

void WhiteBoardFileInfo::onAccepted()
{
    emit sgAccepted();
}

void WhiteBoardFileInfo::onRejected()
{
    emit sgRejected();
}
