#include "SlideKeySender.h"

namespace client {

SlideKeySender& SlideKeySender::instance()
{
    static SlideKeySender sender;
    return sender;
}

void SlideKeySender::showNextSlide()
{
    ++m_next;
    if (m_injector)
        m_injector(Key::Right);
}

void SlideKeySender::showPreviousSlide()
{
    ++m_previous;
    if (m_injector)
        m_injector(Key::Left);
}

} // namespace client
