#pragma once

#include <Qt>

class QTranslator;

namespace ui {

// The direction the window is laid out in for the loaded translation: right to left for a language
// written so (Arabic), left to right for every other one and when no translation is loaded.
Qt::LayoutDirection layoutDirectionOf(const QTranslator& translator);

// Sets the application's layout direction for the translation; the documents mirror their layout
// when it is right to left.
void applyLayoutDirection(const QTranslator& translator);

} // namespace ui
