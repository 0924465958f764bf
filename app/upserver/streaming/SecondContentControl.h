#pragma once

#include "upserver/streaming/ContentLayout.h"

#include <QRect>
#include <QString>

namespace upserver {

// Control of an optional second content (a meeting window beside the shared screen).
class SecondContentControl {
public:
    virtual ~SecondContentControl() = default;
    virtual void setUsingMixedStreamV2(bool enabled) = 0;
    virtual void setSecondContentCapturing(bool enabled) = 0;
    virtual void addSecondContentToDisplay(const QString& sourceInfo) = 0;
    virtual void removeSecondContentFromDisplay() = 0;
    virtual bool isLayoutAvailable() = 0;
    virtual void setLayout(const ContentLayout& firstLayout, const ContentLayout& secondLayout) = 0;
    virtual void setSecondContentCrop(const QRect& cropRect) = 0;
};

} // namespace upserver
