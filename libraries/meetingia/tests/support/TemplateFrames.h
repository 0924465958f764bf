#pragma once

#include "FakeCaptureSource.h"

#include <meetingia/TeamsMeetingRoomDetector.h>

#include <QImage>
#include <QPainter>

#include <cstring>
#include <string>

// The template picture in the resources of the (static) library.
inline void initTemplateResourcesForTests()
{
    Q_INIT_RESOURCE(sift);
}

// Captured frames of a Teams window for the template detector: a dark 1920 x 1080 window with
// near-white decoys (title strokes, a circle, a grey panel) and, where asked, the template picture
// pasted at a place, as it is or dimmed.
namespace meetingtest {

inline QImage templatePicture()
{
    initTemplateResourcesForTests();
    return QImage(QString::fromStdString(meetingia::TemplateMatching().templatePath)).convertToFormat(QImage::Format_ARGB32);
}

struct FrameSpec {
    const char* name;
    bool withTemplate = false;
    int x = 700, y = 300;  // where the template's top-left corner lies
    double dim = 1.0;      // scale of the template's colours
};

inline QImage framePicture(const FrameSpec& spec, int width = 1920, int height = 1080)
{
    QImage frame(width, height, QImage::Format_RGB32);
    frame.fill(QColor(31, 31, 36));
    QPainter painter(&frame);
    painter.setPen(QPen(QColor(240, 240, 240), 3));
    for (int i = 0; i < 12; ++i) // strokes of a title
        painter.drawLine(40 + i * 22, 24, 52 + i * 22, 24 + (i % 3) * 8);
    painter.drawEllipse(QPoint(1500, 300), 60, 60);
    painter.fillRect(60, 120, 600, 160, QColor(90, 90, 90));
    painter.drawRect(1200, 600, 300, 200);
    if (spec.withTemplate) {
        QImage mark = templatePicture();
        if (spec.dim != 1.0)
            for (int y = 0; y < mark.height(); ++y)
                for (int x = 0; x < mark.width(); ++x) {
                    const QColor c = mark.pixelColor(x, y);
                    mark.setPixelColor(x, y, QColor(int(c.red() * spec.dim), int(c.green() * spec.dim), int(c.blue() * spec.dim)));
                }
        painter.drawImage(spec.x, spec.y, mark);
    }
    painter.end();
    return frame;
}

inline CapturedPicture capturedFrame(const FrameSpec& spec)
{
    const QImage image = framePicture(spec);
    CapturedPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.bgrx.resize(size_t(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(picture.bgrx.data() + size_t(y) * image.width() * 4, image.constScanLine(y), size_t(image.width()) * 4);
    return picture;
}

// The grey region the detector analyses: the top 480 rows, near-white pixels only.
inline std::vector<uint8_t> analysedGrey(const CapturedPicture& picture, int& rows)
{
    rows = std::min(picture.height, 480);
    std::vector<uint8_t> grey(size_t(picture.width) * rows);
    meetingia::TeamsMeetingRoomDetector::convertToGrey({0, 0, picture.width, picture.height}, {0, 0, picture.width, rows},
                                                       picture.width * 4, 4, picture.bgrx.data(), grey.data(),
                                                       &meetingia::TeamsMeetingRoomDetector::nearWhiteOnly);
    return grey;
}

// The test frames: with the template in the analysed rows, and without it there.
inline std::vector<FrameSpec> testFrames()
{
    return {
        {"template in the middle", true, 700, 300},
        {"template at the left edge of the rows", true, 0, 434},
        {"template top right", true, 1398, 0},
        {"no template", false},
        {"template below row 480", true, 700, 700},
        {"template too dark", true, 700, 300, 0.7},
    };
}

} // namespace meetingtest
