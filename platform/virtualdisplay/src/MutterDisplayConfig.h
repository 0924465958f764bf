#pragma once

#include <QDBusConnection>
#include <QString>

#include <vector>

// GNOME's display configuration (org.gnome.Mutter.DisplayConfig) as far as the virtual monitor
// driver needs it: which monitors the compositor shows and where. A monitor the compositor made for
// a screen cast appears there once its stream is consumed, under a connector name not seen before.
namespace platform::virtualdisplay::mutter {

class DisplayConfig {
public:
    struct Placed {
        QString connector;
        int x = 0, y = 0;
    };
    static bool available(const QDBusConnection& bus);
    // The monitors of the current layout with their logical monitor's position; false when the
    // compositor does not answer.
    static bool monitors(QDBusConnection bus, std::vector<Placed>& out, int timeoutMs);
};

} // namespace platform::virtualdisplay::mutter
