// Overlay descriptions rendered offscreen: areas and margins, alignment, colours, errors.
#include "eds/EDSOverlayRenderer.h"

#include <QDomDocument>
#include <QImage>

#include <gtest/gtest.h>

namespace {

struct Rendered {
    QImage image;
    QStringList errors;
};

Rendered render(const QString& xml, int w, int h, QColor fill = Qt::gray)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(xml)) << xml.toStdString();
    EDSOverlayRenderer renderer;
    renderer.mpSetDocument(document);
    Rendered r{QImage(w, h, QImage::Format_RGB32), {}};
    r.image.fill(fill);
    renderer.mpRender(&r.image);
    r.errors = renderer.mfGetErrors();
    return r;
}

// The columns [first, last] of row y where the colour is `rgb`.
std::pair<int, int> span(const QImage& image, int y, QRgb rgb)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFFu) == (rgb & 0xFFFFFFu)) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

} // namespace

TEST(OverlayRenderer, BackgroundAndMarginsPlaceTheLabel)
{
    const Rendered black = render("<EDSOverlay margin='30' backgroundColor='#000000'></EDSOverlay>", 1920, 1080);
    EXPECT_TRUE(black.errors.isEmpty());
    EXPECT_EQ(black.image.pixel(0, 0) & 0xFFFFFFu, 0u);
    EXPECT_EQ(black.image.pixel(1919, 1079) & 0xFFFFFFu, 0u);

    // Margin 10% of 1000 x 500: 100 and 50; the label's 50% of the remaining 800 is 400.
    const Rendered label = render("<EDSOverlay margin='10%'><EDSOverlayLabel x='0' y='0' width='50%' height='20%' "
                                  "horizontalAlign='left' verticalAlign='top' backgroundColor='rgb(255,0,0)'/>"
                                  "</EDSOverlay>",
                                  1000, 500);
    EXPECT_TRUE(label.errors.isEmpty()) << label.errors.join('|').toStdString();
    const auto red = span(label.image, 60, qRgb(255, 0, 0));
    EXPECT_EQ(red.first, 100);
    EXPECT_EQ(red.second, 499);
    EXPECT_NE(label.image.pixel(200, 49) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(label.image.pixel(200, 50) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(label.image.pixel(200, 129) & 0xFFFFFFu, 0xFF0000u); // 20% of 400 = 80 rows
    EXPECT_NE(label.image.pixel(200, 130) & 0xFFFFFFu, 0xFF0000u);

    // Right and bottom alignment measure from the far margins; centre ignores them.
    const Rendered right = render("<EDSOverlay margin='10'><EDSOverlayLabel x='5' y='0' width='100' height='10' "
                                  "horizontalAlign='right' verticalAlign='bottom' backgroundColor='#00ff00'/>"
                                  "<EDSOverlayLabel x='0' y='0' width='100' height='10' horizontalAlign='center' "
                                  "verticalAlign='center' backgroundColor='#0000ff'/></EDSOverlay>",
                                  400, 200);
    EXPECT_EQ(span(right.image, 185, qRgb(0, 255, 0)), std::make_pair(285, 384));
    EXPECT_EQ(span(right.image, 100, qRgb(0, 0, 255)), std::make_pair(150, 249));
}

TEST(OverlayRenderer, InvalidValuesAreReportedAndKeepTheirDefaults)
{
    struct Case {
        const char* xml;
        const char* error; // nullptr: no error
    } cases[] = {
        {"<EDSOverlay margin='12.5%'/>", "Margin attribute of overlay has an invalid value"},
        {"<EDSOverlay><EDSOverlayLabel x='12.5%' text=''/></EDSOverlay>", nullptr},
        {"<EDSOverlay backgroundColor=' rgb(10,20,30)'/>",
         "backgroundColor attribute of overlay has an invalid value ( rgb(10,20,30))"},
        {"<EDSOverlay backgroundColor='rgba(10,20,30,40)'/>", nullptr},
        {"<EDSOverlay backgroundColor='rgb(255,255,255)'/>", nullptr},
        {"<EDSOverlay backgroundColor='rgb(256,0,0)'/>",
         "backgroundColor attribute of overlay has an invalid value (rgb(256,0,0))"},
        {"<EDSOverlay><EDSOverlayLabel verticalAlign='top'/></EDSOverlay>", nullptr},
        {"<EDSOverlay><EDSOverlayLabel verticalAlign='Top'/></EDSOverlay>",
         "verticalAlign attribute of label overlay element has an invalid value (Top)"},
        {"<EDSOverlay><EDSOverlayLabel width=' '/></EDSOverlay>",
         "width attribute of label overlay element has an invalid value ( )"},
        {"<EDSOverlay><EDSOverlayLabel color='nocolour'/></EDSOverlay>",
         "color attribute of label overlay element has an invalid value (nocolour)"},
        {"<EDSOverlay><EDSOverlayImage x='1'/></EDSOverlay>", "source attribute of image overlay not specified"},
        {"<EDSOverlay><Unknown/><!-- note --></EDSOverlay>", nullptr},
    };
    for (const Case& c : cases) {
        const Rendered r = render(QString::fromLatin1(c.xml), 200, 100);
        if (!c.error)
            EXPECT_TRUE(r.errors.isEmpty()) << c.xml << ": " << r.errors.join('|').toStdString();
        else
            EXPECT_EQ(r.errors, QStringList(QString::fromLatin1(c.error))) << c.xml;
    }
    // Colours by themselves.
    EXPECT_EQ(EDSOverlayRenderer::parseColor("rgb(255,0,0)"), QColor(255, 0, 0));
    EXPECT_EQ(EDSOverlayRenderer::parseColor("rgba(1,2,3,4)"), QColor(1, 2, 3, 4));
    EXPECT_FALSE(EDSOverlayRenderer::parseColor(" rgb(10,20,30)").isValid());
    EXPECT_EQ(EDSOverlayRenderer::parseColor("#ff0000"), QColor(255, 0, 0));
}

TEST(OverlayRenderer, UnloadableImageReportedOnceAndRedTextDrawn)
{
    const Rendered images = render("<EDSOverlay><EDSOverlayImage source='/nonexistent/a.png'/>"
                                   "<EDSOverlayImage source='/nonexistent/a.png'/></EDSOverlay>",
                                   100, 100);
    EXPECT_EQ(images.errors, QStringList("Could not load image with source '/nonexistent/a.png'"));

    // A label without size is half the device wide; its text fits the width and is drawn red.
    const Rendered text = render("<EDSOverlay backgroundColor='#000000'><EDSOverlayLabel text='MMMM' "
                                 "color='rgb(255,0,0)' horizontalAlign='left' verticalAlign='top'/></EDSOverlay>",
                                 400, 200, Qt::black);
    EXPECT_TRUE(text.errors.isEmpty()) << text.errors.join('|').toStdString();
    int reddish = 0, rightHalf = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb p = text.image.pixel(x, y);
            if (qRed(p) > 128 && qGreen(p) < 60 && qBlue(p) < 60) {
                ++reddish;
                if (x >= 200)
                    ++rightHalf;
            }
        }
    EXPECT_GT(reddish, 100);
    EXPECT_EQ(rightHalf, 0);

    // A text whose extent never reaches the limits (blanks only after trimming is empty; use a
    // zero-width space) still ends.
    const Rendered stuck = render(QStringLiteral("<EDSOverlay><EDSOverlayLabel text='a\u200b' width='100000'/>"
                                                 "</EDSOverlay>"),
                                  50, 40);
    EXPECT_TRUE(stuck.errors.isEmpty());
}
