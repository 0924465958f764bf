#include "system/SlideKeySender.h"

#include "eds/KeyboardMouseControl.h"

namespace client {

SlideKeySender& SlideKeySender::instance()
{
    static SlideKeySender sender;
    return sender;
}

SlideKeySender::SlideKeySender() : SlideKeySender(edsserver::factory::createKeyboardMouseControl()) {}

SlideKeySender::SlideKeySender(std::unique_ptr<edsserver::KeyboardMouseControl> keyboard)
    : m_keyboard(std::move(keyboard))
{
}

SlideKeySender::~SlideKeySender() = default;

void SlideKeySender::setKeyboard(std::unique_ptr<edsserver::KeyboardMouseControl> keyboard)
{
    m_keyboard = std::move(keyboard);
}

// The results are not looked at: a slide that does not move is the user's to notice.
void SlideKeySender::tap(int qtKey)
{
    if (!m_keyboard)
        return;
    m_keyboard->sendKeyEvent(qtKey, Qt::NoModifier, QString(), true);
    m_keyboard->sendKeyEvent(qtKey, Qt::NoModifier, QString(), false);
}

void SlideKeySender::showNextSlide()
{
    tap(Qt::Key_Right);
}

void SlideKeySender::showPreviousSlide()
{
    tap(Qt::Key_Left);
}

} // namespace client
