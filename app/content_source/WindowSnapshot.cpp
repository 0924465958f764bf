#include "content_source/WindowSnapshot.h"

#include "content_source/ExtraInfoWin.h"
#include "content_source/ManifestParser.h"
#include "content_source/ShareWindowInfo.h"
#include "content_source/WindowQueries.h"

#include <lol/lol.h>
#include <windows/windows.h>

#include <QFile>
#include <QImage>

#include <cstring>

namespace content_source {

namespace {

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Decodes the BMP bytes (QImage rather than QPixmap: this runs on listing threads too).
std::unique_ptr<QImage> load(const std::vector<uint8_t>& bytes)
{
    auto image = std::make_unique<QImage>();
    if (!image->loadFromData(bytes.data(), static_cast<int>(bytes.size())))
        return nullptr;
    return image;
}

} // namespace

std::unique_ptr<std::vector<uint8_t>> makeBitmapFile(const uint8_t* pixels, int32_t width, int32_t height)
{
    if (width < 1 || height < 1)
        return nullptr;
    const uint32_t imageSize = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    auto bytes = std::make_unique<std::vector<uint8_t>>(54 + imageSize, 0);
    auto& b = *bytes;
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, 54 + imageSize);
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(-height));
    b[26] = 1;
    b[28] = 32;
    put32(b, 34, imageSize);
    std::memcpy(b.data() + 54, pixels, imageSize);
    return bytes;
}

std::unique_ptr<std::vector<uint8_t>> captureWindowBitmap(int64_t window)
{
    auto w = windowsLayer();
    const auto id = static_cast<platform::windows::WindowId>(window);
    platform::windows::Geometry g;
    if (!w->geometry(id, g) || g.minimized || !w->styles(id).visible)
        return nullptr;
    const auto& shown = (g.frame.right > g.frame.left) ? g.frame : g.window;
    const int32_t width = shown.right - shown.left, height = shown.bottom - shown.top;
    if (width < 1 || height < 1)
        return nullptr;
    QImage picture = w->snapshot(id);
    if (picture.isNull() || picture.width() != width || picture.height() != height)
        return nullptr;
    picture = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * width * 4, picture.constScanLine(y),
                    static_cast<size_t>(width) * 4);
    return makeBitmapFile(pixels.data(), width, height);
}

std::unique_ptr<QImage> createWindowSnapshot(const ShareWindowInfo& info)
{
    if (!dynamic_cast<const ExtraInfoWin*>(info.extraInfo.get()) || info.windowId == 0)
        return nullptr;
    auto bytes = captureWindowBitmap(info.windowId);
    if (!bytes)
        return nullptr;
    return load(*bytes);
}

std::unique_ptr<QImage> extractProcessIcon(const std::string& executablePath)
{
    if (executablePath.empty())
        return nullptr;
    auto w = windowsLayer();
    for (const auto window : w->enumerate()) {
        if (w->processPath(w->processId(window)) != executablePath)
            continue;
        QImage icon = w->icon(window);
        if (icon.isNull())
            continue;
        icon = icon.convertToFormat(QImage::Format_ARGB32);
        std::vector<uint8_t> pixels(static_cast<size_t>(icon.width()) * icon.height() * 4);
        for (int y = 0; y < icon.height(); ++y)
            std::memcpy(pixels.data() + static_cast<size_t>(y) * icon.width() * 4, icon.constScanLine(y),
                        static_cast<size_t>(icon.width()) * 4);
        auto bytes = makeBitmapFile(pixels.data(), icon.width(), icon.height());
        return bytes ? load(*bytes) : nullptr;
    }
    return nullptr;
}

std::unique_ptr<QImage> createWindowIcon(const ShareWindowInfo& info)
{
    const auto* extra = dynamic_cast<const ExtraInfoWin*>(info.extraInfo.get());
    if (!extra)
        return nullptr;
    if (extra->isUwp())
        return helper::snapshotUWPAppIcon(extra->processImagePath());
    if (auto icon = extractProcessIcon(extra->processImagePath()))
        return icon;
    return helper::snapshotUWPAppIcon(extra->processImagePath());
}

namespace helper {

std::unique_ptr<QImage> snapshotUWPAppIcon(const std::string& executablePath)
{
    const size_t slash = executablePath.find_last_of('\\');
    if (slash == std::string::npos)
        return nullptr;
    const std::string folder = executablePath.substr(0, slash);
    QFile manifest(QString::fromStdString(folder + "\\AppxManifest.xml"));
    if (!manifest.exists() || !manifest.open(QIODevice::ReadOnly))
        return nullptr;
    ManifestParser parser;
    if (!parser.parse(manifest.readAll()) || !parser.getIdentityName() || !parser.getLogo())
        return nullptr;
    const size_t last = folder.find_last_of('\\');
    const std::string fullName = last == std::string::npos ? folder : folder.substr(last + 1);
    const std::string indirect = "@{" + fullName + "?ms-resource://" + parser.getIdentityName() + "/Files/"
        + parser.getLogo() + "}";
    std::string path;
    if (!windowsLayer()->resolveIndirectString(indirect, path)) {
        lol::logf(lol::Error, "[content_source::helper::snapshotUWPAppIcon] get icon path failed. error = %x",
                  0x80004001u);
        return nullptr;
    }
    return std::make_unique<QImage>(QString::fromStdString(path));
}

} // namespace helper
} // namespace content_source
