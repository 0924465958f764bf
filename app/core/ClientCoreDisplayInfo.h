#pragma once

#include <QList>
#include <QString>

// A moderated source on a Base Unit display: its position in the moderation view model's source
// list (-1 when not listed) and its rectangle as the Base Unit gives it.
struct ClientCoreDisplaySourceLayout {
    int sourceIndex = -1;
    double positionX = 0;
    double positionY = 0;
    double width = 0;
    double height = 0;
};

// One Base Unit display as the client core knows it: from a display report (id, size) or from a
// moderation display notification (1-based position as id, position, size, sources).
struct ClientCoreDisplayInfo {
    int id = 0;
    QString name;
    int positionX = 0;
    int positionY = 0;
    int width = 0;
    int height = 0;
    QList<ClientCoreDisplaySourceLayout> sources;
};

// One screen of the laptop for the local REST interface.
struct ClientCoreDisplayListEntry {
    int id = 0;
    bool captured = false;
    QString type; // "Primary", "Extended" or "Virtual Extended"
    QString second; // stays empty
};
