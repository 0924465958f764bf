// Host flow and the room's host role: the layout of the room picture, the claim of the host role
// and the three host-role questions, and the display answers of the local REST API.
#include "ui/UIController.h"

#include "settings/ApplicationSettings.h"
#include "core/IClientCore.h"
#include "upserver/HostRoleControl.h"
#include "upserver/streaming/ContentLayout.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>

namespace {

upserver::ContentLayout parseHostFlowLayout(const QVariantMap& map)
{
    upserver::ContentLayout layout;
    if (map.contains(QStringLiteral("rect"))) {
        const QRectF rect = map.value(QStringLiteral("rect")).toRectF();
        layout.x = rect.x();
        layout.y = rect.y();
        layout.width = rect.width();
        layout.height = rect.height();
    }
    if (map.contains(QStringLiteral("z")))
        layout.zOrder = map.value(QStringLiteral("z")).toInt();
    return layout;
}

} // namespace

void UIController::setHostFlowLayout(const QVariantMap& layouts)
{
    if (!m_clientCore)
        return;
    m_clientCore->mpSetHostFlowLayout(parseHostFlowLayout(layouts.value(QStringLiteral("layout1")).toMap()),
                                      parseHostFlowLayout(layouts.value(QStringLiteral("layout2")).toMap()));
}

QString UIController::getLastUsedHostFlowLayout()
{
    ApplicationSettings* s = settings();
    return s ? s->getHostFlowLayout() : QString();
}

void UIController::setLastUsedHostFlowLayout(const QString& layoutName)
{
    if (ApplicationSettings* s = settings())
        s->setHostFlowLayout(layoutName);
}

bool UIController::isSingleDisplay() { return m_clientCore && m_clientCore->mfGetBaseUnitNumberOfStreams() == 1; }

bool UIController::isUltrawideDisplayDetected() { return m_clientCore && m_clientCore->mfIsUltrawideDisplayDetected(); }

bool UIController::isHostRoleSupported()
{
    const auto control = m_clientCore ? m_clientCore->mfGetHostRoleControl() : nullptr;
    return control && control->hasHostFlowHandler();
}

bool UIController::isHost()
{
    const auto control = m_clientCore ? m_clientCore->mfGetHostRoleControl() : nullptr;
    return control && control->isHost();
}

bool UIController::hasOtherHost()
{
    const auto control = m_clientCore ? m_clientCore->mfGetHostRoleControl() : nullptr;
    return control && control->hasOtherHost();
}

void UIController::requestToClaimHostRole(bool allowedTakeover)
{
    const QString allowed = allowedTakeover ? QStringLiteral("Yes") : QStringLiteral("No");
    LOL_INFO << "[UIController::requestToClaimHostRole] allowedTakeover:" << allowed;
    const auto control = m_clientCore ? m_clientCore->mfGetHostRoleControl() : nullptr;
    if (!control)
        return;
    ++m_claimCount;
    control->requestToClaimHostRole(allowedTakeover);
    emit m_clientCore->hostFlowEventNotified(
        IClientCore::ClaimHostRequest,
        QVariantMap{{QStringLiteral("AllowTakeover"), allowed}, {QStringLiteral("Count"), QString::number(m_claimCount)}});
}

QString UIController::getDisplayMode()
{
    if (!isHostFlowUser())
        return QString();
    return isSingleDisplay() ? getLastUsedHostFlowLayout() : QStringLiteral("DualDisplay");
}

QJsonDocument UIController::getStreamsOnDisplay()
{
    return QJsonDocument(QJsonObject{{QStringLiteral("PeopleIsDisplay"), m_hostFlowHandler.isStreamOnDisplay(client::TalkingHeads)},
                                     {QStringLiteral("ContentIsDisplay"), m_hostFlowHandler.isStreamOnDisplay(client::Content)}});
}
