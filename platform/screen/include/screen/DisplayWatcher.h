#pragma once

#include <QObject>

#include <memory>

namespace platform::screen {

// Signals changes of the display layout (RandR screen, output and CRTC changes) on the thread that
// owns it (its event loop reads a connection of its own). Inactive without a display.
class DisplayWatcher : public QObject {
    Q_OBJECT
public:
    explicit DisplayWatcher(QObject* parent = nullptr);
    ~DisplayWatcher() override;
    bool isActive() const;

signals:
    void displaysChanged();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform::screen
