#include "WindowLanguage.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

namespace ui {

Qt::LayoutDirection layoutDirectionOf(const QTranslator& translator)
{
    // An unloaded translator has no language; QLocale of "" is the C locale, left to right.
    const QString language = translator.language();
    if (language.isEmpty())
        return Qt::LeftToRight;
    return QLocale(language).textDirection() == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

void applyLayoutDirection(const QTranslator& translator)
{
    // Set explicitly (never "auto"), so a later change of the translators does not undo it.
    QGuiApplication::setLayoutDirection(layoutDirectionOf(translator));
}

} // namespace ui
