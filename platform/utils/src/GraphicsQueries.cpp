#include "platform_utils/SystemQueries.h"

#include <lol/lol.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>

#include <memory>

namespace platform_utils {

namespace {

// A temporary off-screen surface with a current context; both are destroyed with this object.
struct TemporaryContext {
    TemporaryContext()
    {
        if (!QGuiApplication::instance())
            return;
        surface.create();
        context.create();
        current = context.isValid() && surface.isValid() && context.makeCurrent(&surface);
    }
    ~TemporaryContext()
    {
        if (current)
            context.doneCurrent();
        surface.destroy();
    }
    QOffscreenSurface surface;
    QOpenGLContext context;
    bool current = false;
};

} // namespace

std::string getOpenGLVersion()
{
    TemporaryContext temporary;
    if (!temporary.current || !temporary.context.functions())
        return std::string();
    const auto* text = reinterpret_cast<const char*>(temporary.context.functions()->glGetString(GL_VERSION));
    if (!text)
        return std::string();
    lol::LogRecord(lol::Info) << "OpenGL version: " << text;
    return text;
}

bool isOpenGL21Available()
{
    TemporaryContext temporary;
    if (!temporary.current)
        return false;
    QOpenGLFunctions* functions = temporary.context.functions();
    return functions && functions->hasOpenGLFeature(QOpenGLFunctions::Buffers)
        && temporary.context.getProcAddress("glGenBuffers") != nullptr;
}

std::string getOpenGLRenderer()
{
    TemporaryContext temporary;
    if (!temporary.current || !temporary.context.functions())
        return std::string();
    const auto* text = reinterpret_cast<const char*>(temporary.context.functions()->glGetString(GL_RENDERER));
    return text ? text : std::string();
}

bool isSoftwareOpenGLRenderer(const std::string& renderer)
{
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(name) != std::string::npos)
            return true;
    return false;
}

QRect getPrimaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->virtualGeometry() : QRect();
}

} // namespace platform_utils
