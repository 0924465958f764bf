#pragma once

#include "eds/KeyboardMouseControl.h"

#include <QHash>
#include <QObject>
#include <QVector>

#include <initializer_list>
#include <memory>

namespace platform::input {
class Input;
}

// The keyboard and mouse control over the platform's input injection. Keys of the key table
// (arrows, editing and function keys, modifiers) go out by virtual key, typed characters by the
// layout's key with the modifiers it needs (or as a Unicode character no key has), named key
// combinations as their key presses. Mouse input goes to root pixels or, on the virtual desktop,
// normalised. Input blocking is the desktop's. No locks: one owning thread.
class EDSKeyboardMouseControl : public QObject, public edsserver::KeyboardMouseControl {
public:
    // Over the system's input (XTest).
    EDSKeyboardMouseControl();
    explicit EDSKeyboardMouseControl(std::unique_ptr<platform::input::Input> input);
    ~EDSKeyboardMouseControl() override;

    QString lastError() const override { return mvLastError; }
    bool sendKeyEvent(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool pressed) override;
    bool simulateKeyCombination(const QString& name) override;
    bool sendMouseEvent(bool left, bool middle, bool right, unsigned x, unsigned y, int wheel, int width,
                        int height) override;
    bool sendVirtualDesktopMouseEvent(bool left, bool right, int x, int y, bool mark) override;
    bool blockInput() override;
    bool unblockInput() override;

    // The virtual key of a Qt key of the table; -1 for keys without a row.
    static int virtualKeyOf(int qtKey);

    // The answer of "ctrlAltDel": no secure attention sequence exists here.
    static bool isWindows8OrLater() { return true; }

private:
    class ModifierGuard;
    void releaseModifiers();
    void pressCombination(std::initializer_list<uint16_t> keys);
    bool secureAttentionSequence();

    std::unique_ptr<platform::input::Input> mvInput;
    QString mvLastError;
    unsigned mvLastX = 0;
    unsigned mvLastY = 0;
    bool mvLeft = false;
    bool mvMiddle = false;
    bool mvRight = false;
    bool mvInputBlocked = false;
};
