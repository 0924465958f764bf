#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QImage;

namespace content_source {

class ShareWindowInfo;

// The window's picture as it shows; null when there is none (hidden, minimised, zero-sized).
std::unique_ptr<QImage> createWindowSnapshot(const ShareWindowInfo& info);
// The application's icon; null when there is none.
std::unique_ptr<QImage> createWindowIcon(const ShareWindowInfo& info);

// The window as an in-memory 32-bit top-down BMP file (54-byte headers, height negative).
std::unique_ptr<std::vector<uint8_t>> captureWindowBitmap(int64_t window);
// 32-bit pixels (B, G, R, x; rows top-down) as such a BMP file.
std::unique_ptr<std::vector<uint8_t>> makeBitmapFile(const uint8_t* pixels, int32_t width, int32_t height);
// The icon of an executable: the icon of one of its windows.
std::unique_ptr<QImage> extractProcessIcon(const std::string& executablePath);

namespace helper {
// The logo of the package holding the executable (AppxManifest.xml beside it).
std::unique_ptr<QImage> snapshotUWPAppIcon(const std::string& executablePath);
}

} // namespace content_source
