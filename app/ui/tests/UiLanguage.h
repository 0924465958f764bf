#pragma once

// The translation of a language installed for the life of the object, with the window's direction
// set as at start-up (right to left for Arabic) and the default locale of that language.
#include "ui/UIController.h"
#include "ui/WindowLanguage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

namespace uitest {

class Language {
public:
    explicit Language(const QString& code)
    {
        UIController::initResources();
        if (code != QLatin1String("en"))
            m_loaded = m_translator.load(QStringLiteral(":/translations/lumaportal_%1.qm").arg(code));
        else
            m_loaded = true;
        QCoreApplication::installTranslator(&m_translator);
        ui::applyLayoutDirection(m_translator);
        QLocale::setDefault(QLocale(code));
    }
    ~Language()
    {
        QCoreApplication::removeTranslator(&m_translator);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QLocale::setDefault(m_previousLocale);
    }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    QLocale m_previousLocale;
    bool m_loaded = false;
};

} // namespace uitest
