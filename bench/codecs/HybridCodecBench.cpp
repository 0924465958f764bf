// One run of the hybrid codec on the Xvfb frame sequence of its tests (an xterm full of text, a
// window showing testsrc2, that window moved): (a) run-length tiles against libpng writing the same
// tiles (png_write_image, default level); (b) the JPEG blocks at quality 50 through the codec
// against tjCompress2 on the same rectangles (quality 50, 4:2:0); (c) decoding against
// tjDecompress2 plus libpng reading; (d) whole frames single- against multi-threaded on 2 cores.
#include "codecs/EDSFrameUpdateImage.h"
#include "codecs/EDSHybridCodec.h"
#include "codecs/RleBlockCoding.h"

#include "HybridScreenScene.h"

#include <eds/EDSImageHelpers.h>

#include <QGuiApplication>
#include <QThreadPool>

#include <png.h>
#include <sched.h>
#include <turbojpeg.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using hybridtest::Frame;
// Number of passes over the whole sequence in each measurement. Times and byte sums cover all
// passes, so they are divided by pixels * LOOPS before being printed.
constexpr int W = 1920, H = 1080, LOOPS = 5;

// Wall-clock time of one call, so work done on pool threads counts as elapsed time, not as CPU
// time. The std::function is called once around a whole loop, which keeps its own cost out of the
// per-tile figures.
double seconds(const std::function<void()>& work)
{
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A rectangle of one recorded frame. The image is borrowed from the scene, which has to outlive
// the tile lists.
struct Tile {
    const EDSScreenGrabberImage* image;
    QRect rect;
};

// libpng hands over the compressed file in pieces of its own choosing, so each one is appended.
// The io pointer is the vector given to png_set_write_fn.
void pngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng at its default level, RGB rows of the tile (the frame's own memory, BGRX read as RGB).
size_t pngEncode(const Tile& t, std::vector<uint8_t>& out)
{
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point; the tile then counts as 0 bytes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, &out, pngWrite, nullptr);
    png_set_IHDR(png, info, png_uint_32(t.rect.width()), png_uint_32(t.rect.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Both transforms are set after png_write_info, so the header still says three-channel RGB
    // while the rows have four bytes per pixel. The filler call drops every fourth byte and the
    // BGR call swaps red and blue on the way out.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // The row pointers lead straight into the frame, so no pixels are copied beforehand. A tile at
    // x = 96 starts 96 * 4 = 384 bytes into each scan line.
    std::vector<png_bytep> rows(size_t(t.rect.height()));
    for (int y = 0; y < t.rect.height(); ++y)
        rows[size_t(y)] = const_cast<png_bytep>(t.image->scanLine(t.rect.y() + y) + t.rect.x() * 4);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out.size();
}

// Read position in a PNG file held in memory; pngRead moves it on by each piece that libpng asks
// for.
struct Reader {
    const std::vector<uint8_t>* data;
    size_t at;
};

void pngRead(png_structp png, png_bytep data, png_size_t length)
{
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    std::memcpy(data, r->data->data() + r->at, length);
    r->at += length;
}

void pngDecode(const std::vector<uint8_t>& file, std::vector<uint8_t>& pixels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    Reader reader{&file, 0};
    png_set_read_fn(png, &reader, pngRead);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Three bytes per pixel without row padding, matching the 8-bit RGB files that pngEncode
    // writes: a 96 x 96 tile needs 27648 bytes.
    pixels.resize(size_t(w) * h * 3);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = pixels.data() + size_t(y) * w * 3;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
}

// Prints one comparison. The pixel count must cover the same passes as the times and bytes: 0.01 s
// over 2,000,000 px prints as 5.00 ns/px. A time ratio below 1 means the codec was faster. A
// missed target only adds a word to the line; the exit code stays 0.
void line(const char* what, double ours, double theirs, double pixels, double ourBytes, double theirBytes,
          const char* target, bool met)
{
    std::printf("%-34s ours %7.2f ns/px %6.3f B/px | reference %7.2f ns/px %6.3f B/px | time ratio %.2f (%s)%s\n",
                what, ours * 1e9 / pixels, ourBytes / pixels, theirs * 1e9 / pixels, theirBytes / pixels,
                ours / theirs, target, met ? "" : "  MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    hybridtest::ScreenScene scene;
    // An empty string means the recording worked; any other text is the reason it failed.
    const std::string problem = scene.record();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    const auto& frames = scene.frames;
    // The first frame has no predecessor, so its region is the full screen. Later entries hold
    // what changed since the frame before, which keeps regions[i] paired with frames[i].
    std::vector<QRegion> regions{QRegion(0, 0, W, H)};
    for (size_t i = 1; i < frames.size(); ++i)
        regions.push_back(findChangedBlocks(32, frames[i - 1]->p->data(), frames[i]->p->data(), W, H, 4));

    // The tiles and JPEG rectangles the codec makes of the sequence (single-threaded, block 96).
    std::vector<Tile> rleTiles, jpegRects;
    std::vector<QByteArray> coded;
    {
        qint64 now = 0;
        // The codec reads its time from this variable instead of a real clock, so the sequence
        // does not depend on how fast the machine runs. The variable is captured by reference and
        // therefore declared before the codec.
        EDSHybridCodec codec([&now] { return now; });
        codec.setMultiThreaded(false);
        codec.setModeAndBlockSize(0, 96);
        for (size_t i = 0; i < frames.size(); ++i) {
            // The clock reads 40, 80 and 120 for the first three frames, then jumps to 720 for the
            // fourth and goes on in steps of 40.
            now += i == 3 ? 600 : 40;
            QByteArray out;
            codec.setOutputBuffer(&out);
            codec.beginFrame(nullptr, W, H);
            codec.encodeRegion(0, frames[i]->p, regions[i]);
            // Called before endFrame so that whatever refinement writes belongs to this frame's
            // output and is counted among its records.
            codec.refine(1000, frames[i]->p);
            codec.endFrame();
            // The buffer is local to this iteration, so the codec must let go of it before it is
            // destroyed.
            codec.setOutputBuffer(nullptr);
            // Type 0 records are the run-length tiles; every other type goes to the JPEG list.
            // Both lists keep the order in which the codec wrote the records.
            for (const hybridtest::Record& r : hybridtest::records(out))
                (r.type == 0 ? rleTiles : jpegRects).push_back({frames[i]->p, r.rect()});
            coded.push_back(out);
        }
    }
    // framePixels counts the full screen for every frame, changed or not, and serves only (d). The
    // other two count coded rectangles, so ns/px in (d) cannot be compared directly with (a) to
    // (c).
    double rlePixels = 0, jpegPixels = 0, framePixels = double(W) * H * frames.size();
    for (const Tile& t : rleTiles)
        rlePixels += t.rect.width() * t.rect.height();
    for (const Tile& t : jpegRects)
        jpegPixels += t.rect.width() * t.rect.height();
    std::printf("sequence: %zu frames, %zu run-length tiles (%.0f px), %zu JPEG rectangles (%.0f px)\n", frames.size(),
                rleTiles.size(), rlePixels, jpegRects.size(), jpegPixels);

    // (a) run-length tiles against libpng
    double rleBytes = 0, pngBytes = 0;
    QByteArray sink;
    const double rleTime = seconds([&] {
        for (int l = 0; l < LOOPS; ++l)
            for (const Tile& t : rleTiles) {
                sink.clear();
                encodeRleBlock(t.image, t.rect, &sink);
                rleBytes += sink.size();
            }
    });
    std::vector<uint8_t> png;
    std::vector<std::vector<uint8_t>> pngFiles;
    const double pngTime = seconds([&] {
        for (int l = 0; l < LOOPS; ++l)
            for (const Tile& t : rleTiles) {
                pngBytes += pngEncode(t, png);
                // One copy of each file is enough for the decoding run in (c), so only the first
                // pass keeps them.
                if (l == 0)
                    pngFiles.push_back(png);
            }
    });
    line("run-length tiles vs libpng", rleTime, pngTime, rlePixels * LOOPS, rleBytes, pngBytes, "target < 1.00",
         rleTime < pngTime);

    // (b) JPEG blocks at quality 50 against tjCompress2 (4:2:0)
    double ourJpegBytes = 0, tjBytes = 0;
    const double jpegTime = seconds([&] {
        for (int l = 0; l < LOOPS; ++l)
            for (const Tile& t : jpegRects) {
                sink.clear();
                // Called without a codec object, so only the coding of the block itself is timed,
                // with no frame handling around it.
                EDSHybridCodec::writeJpegBlock(t.image, t.rect, 50, &sink);
                ourJpegBytes += sink.size();
            }
    });
    tjhandle compressor = tjInitCompress();
    std::vector<std::vector<uint8_t>> tjFiles;
    const double tjTime = seconds([&] {
        for (int l = 0; l < LOOPS; ++l)
            for (const Tile& t : jpegRects) {
                // A null buffer with size 0 lets TurboJPEG allocate the output itself, which is
                // why each result is released with tjFree. The pitch passed below is that of the
                // whole frame, because the rows of a rectangle lie a full scan line apart.
                unsigned char* buffer = nullptr;
                unsigned long size = 0;
                tjCompress2(compressor, t.image->scanLine(t.rect.y()) + t.rect.x() * 4, t.rect.width(),
                            int(t.image->bytesPerLine()), t.rect.height(), TJPF_BGRX, &buffer, &size, TJSAMP_420, 50,
                            0);
                tjBytes += size;
                // Files are kept in the order of jpegRects; (c) relies on tjFiles[i] having the
                // width and height of jpegRects[i].
                if (l == 0)
                    tjFiles.emplace_back(buffer, buffer + size);
                tjFree(buffer);
            }
    });
    tjDestroy(compressor);
    line("JPEG blocks q50 vs tjCompress2", jpegTime, tjTime, jpegPixels * LOOPS, ourJpegBytes, tjBytes,
         "target <= 1.30", jpegTime <= 1.3 * tjTime);

    // (c) decoding the frames against tjDecompress2 + libpng reading of the same pictures
    const double decodeTime = seconds([&] {
        for (int l = 0; l < LOOPS; ++l) {
            // Each pass starts with a new decoder and picture. Frames after the first carry only
            // changed areas, so they have to be decoded in order onto the same picture.
            EDSHybridCodec decoder;
            decoder.setMultiThreaded(false);
            EDSFrameUpdateImage picture;
            for (const QByteArray& f : coded)
                decoder.decode(&f, &picture, nullptr, QRegion());
        }
    });
    tjhandle decompressor = tjInitDecompress();
    std::vector<uint8_t> pixels(size_t(W) * H * 4);
    const double referenceDecode = seconds([&] {
        for (int l = 0; l < LOOPS; ++l) {
            // Pitch 0 means tightly packed rows, so each rectangle is written from the start of
            // the buffer, which has room for a full screen at four bytes per pixel.
            for (size_t i = 0; i < tjFiles.size(); ++i)
                tjDecompress2(decompressor, tjFiles[i].data(), tjFiles[i].size(), pixels.data(),
                              jpegRects[i].rect.width(), 0, jpegRects[i].rect.height(), TJPF_BGRX, 0);
            for (const auto& file : pngFiles)
                pngDecode(file, pixels);
        }
    });
    tjDestroy(decompressor);
    double codedBytes = 0;
    for (const QByteArray& f : coded)
        codedBytes += f.size();
    // There is no limit to meet here, so the last argument is true and the line can't report a
    // miss.
    line("decoding vs tjDecompress2 + libpng", decodeTime, referenceDecode, (rlePixels + jpegPixels) * LOOPS,
         codedBytes * LOOPS, (tjBytes + pngBytes / LOOPS * LOOPS) , "no target", true);

    // (d) whole frames, single- against multi-threaded, the process held to 2 cores
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(0, &cores);
    CPU_SET(1, &cores);
    // Process id 0 stands for the calling thread, and threads it starts afterwards inherit the
    // mask. This comes last so that (a) to (c) run without the restriction.
    sched_setaffinity(0, sizeof(cores), &cores);
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    // Encodes the sequence with a new codec in every pass, so no state carries over between passes
    // or between the two modes. The clock stands still at 0 and refine is not called, which leaves
    // only the coding of the changed regions.
    auto encodeAll = [&](bool multi) {
        return seconds([&] {
            for (int l = 0; l < LOOPS; ++l) {
                EDSHybridCodec codec([] { return qint64(0); });
                codec.setMultiThreaded(multi);
                codec.setModeAndBlockSize(0, 96);
                QByteArray out;
                codec.setOutputBuffer(&out);
                for (size_t i = 0; i < frames.size(); ++i) {
                    codec.beginFrame(nullptr, W, H);
                    codec.encodeRegion(0, frames[i]->p, regions[i]);
                    codec.endFrame();
                }
                // The buffer is declared after the codec and so is destroyed first; detaching it
                // keeps the codec from holding a dangling pointer.
                codec.setOutputBuffer(nullptr);
            }
        });
    };
    const double single = encodeAll(false), multi = encodeAll(true);
    // Two cores allow a speed-up of about 2 at best. For example, 3 ns/px single and 2 ns/px multi
    // give 1.50, which just meets the target.
    std::printf("%-34s single %7.2f ns/px | multi %7.2f ns/px | speed-up %.2f (target >= 1.50)%s\n",
                "frames on 2 cores", single * 1e9 / (framePixels * LOOPS), multi * 1e9 / (framePixels * LOOPS),
                single / multi, single / multi >= 1.5 ? "" : "  MISSED");
    return 0;
}
