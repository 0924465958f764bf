#include "startup/NativeLibraryGuard.h"

#include "startup/HelperDllUnpacker.h"
#include "startup/StartupOptions.h"
#include "eds/EDSTolviCapturingElement.h"

#include <lol/lol.h>

#include <QtGlobal>

NativeLibraryGuard::NativeLibraryGuard(const StartupOptions& options) : m_options(options)
{
    qputenv("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING", "TRUE");
}

NativeLibraryGuard::~NativeLibraryGuard()
{
    LOL_DEBUG << "Releasing GrabKit dll.";
    EDSTolviCapturingElement::releaseCaptureEngine();
    LOL_DEBUG << "Releasing GrabKit dll.";
    releaseHelperDlls(m_options.enableLogging);
}
