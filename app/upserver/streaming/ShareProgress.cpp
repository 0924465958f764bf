#include "upserver/streaming/ShareProgress.h"

#include "upserver/pipeline/UPOutputElement.h"

namespace upserver {

void ShareProgress::setKeys(Keys keys)
{
    m_keys = keys;
    if (m_keys == Keys::Unusable && m_requested)
        fail("the Base Unit offers no stream keys this client can use");
}

void ShareProgress::keysOverdue()
{
    if (m_requested && m_keys == Keys::Unknown)
        fail("the Base Unit announced no stream keys");
}

void ShareProgress::requested()
{
    m_requested = true;
    m_sharing = false;
    m_frameSent = false;
    if (m_keys == Keys::Unusable) {
        fail("the Base Unit offers no stream keys this client can use");
        return;
    }
    evaluate();
}

void ShareProgress::ended()
{
    m_requested = false;
    m_sharing = false;
    m_frameSent = false;
}

void ShareProgress::shown(bool shows)
{
    if (shows == m_shown)
        return;
    m_shown = shows;
    m_frameSent = false; // frames count from the moment the Base Unit shows the content
    evaluate();
}

void ShareProgress::linkEvent(int event)
{
    switch (event) {
    case UPOutputElement::LinkUp:
        m_linkUp = true;
        break;
    case UPOutputElement::FrameSent:
        if (m_requested && m_shown && m_linkUp)
            m_frameSent = true;
        break;
    case UPOutputElement::LinkFailed:
        m_linkUp = false;
        if (m_requested) {
            fail("the data connection to the Base Unit could not be made");
            return;
        }
        break;
    default: return;
    }
    evaluate();
}

void ShareProgress::evaluate()
{
    if (m_requested && !m_sharing && m_shown && m_linkUp && m_frameSent) {
        m_sharing = true;
        if (m_reports.sharing)
            m_reports.sharing();
    }
}

void ShareProgress::fail(const char* reason)
{
    const bool wasSharing = m_sharing;
    m_requested = false;
    m_sharing = false;
    m_frameSent = false;
    if (m_reports.failed)
        m_reports.failed(reason, wasSharing);
}

} // namespace upserver
