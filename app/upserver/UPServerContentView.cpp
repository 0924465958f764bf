// The content view's pictures: when the Base Unit can provide a content view, the session opens its
// data connection "<session>/1/1/localview" with the data-plane keys; the pictures leave as the
// content-view control's contentViewReceived. Starting and stopping the view itself is asked over
// the compositor module (ContentViewControlImpl). Connection thread only.
#include "upserver/UPServer.h"

#include "upserver/ContentViewControlImpl.h"
#include "upserver/UPCompositorProtocolHandler.h"
#include "upserver/pipeline/UPContentViewHandler.h"

#include <lol/lol.h>

#include <QStringList>

void UPServer::startContentViewConnection(const QString& encryptionKey, const QString& authenticationKey)
{
    if (!m_compositorHandler || !m_compositorHandler->canProvideContentView())
        return;
    LOL_DEBUG << "[UPServer::onKeysReceived] Start contentView connection";
    if (!m_contentViewHandler) {
        const QString host = m_baseUnitAddress.split(QLatin1Char(':')).first();
        m_contentViewHandler = std::make_unique<upserver::UPContentViewHandler>(m_connectionClient.get(), host);
        connect(m_contentViewHandler.get(), &upserver::UPContentViewHandler::contentViewReceived,
                m_contentViewControl.get(), &upserver::ContentViewControl::contentViewReceived);
    }
    m_contentViewHandler->setAddress(m_sessionID + QStringLiteral("/1/1/localview"));
    m_contentViewHandler->setKeys(encryptionKey, authenticationKey);
    m_contentViewHandler->startIfReady();
}
