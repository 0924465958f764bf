#include "eds/DesktopInterface.h"

#include "eds/Desktop.h"
#include "eds/DesktopConfiguration.h"
#include "eds/EDSDesktop.h"

namespace edscommon::desktopinterface {
namespace {

// Built during static initialisation, before main; entries are only read once threads run.
Functions g_functions;

} // namespace

Functions::Functions()
    : createDesktop([] { return std::unique_ptr<Desktop>(new EDSDesktop()); }),
      getDesktopConfiguration(&::edscommon::desktopconfig::getDesktopConfiguration),
      updateDesktopConfiguration(&::edscommon::desktopconfig::updateDesktopConfiguration),
      getScreenGeometry(&::edscommon::desktopconfig::getScreenGeometry),
      getPrimaryScreenGeometry(&::edscommon::desktopconfig::getPrimaryScreenGeometry),
      getPrimaryScreenNumber(&::edscommon::desktopconfig::getPrimaryScreenNumber),
      logDesktopConfiguration(&::edscommon::desktopconfig::logDesktopConfiguration),
      requestExtendedDesktop(&::edscommon::desktopconfig::requestExtendedDesktop),
      storeDesktopState(&::edscommon::desktopconfig::storeDesktopState),
      restoreDesktopState(&::edscommon::desktopconfig::restoreDesktopState),
      setExtendedDesktopSize(&::edscommon::desktopconfig::setExtendedDesktopSize)
{
}

void setFunctions(const Functions& functions)
{
    g_functions = functions;
}

std::unique_ptr<Desktop> createDesktop() { return g_functions.createDesktop(); }
EDSDesktopConfiguration getDesktopConfiguration() { return g_functions.getDesktopConfiguration(); }
void updateDesktopConfiguration() { g_functions.updateDesktopConfiguration(); }
QRect getScreenGeometry(int index) { return g_functions.getScreenGeometry(index); }
QRect getPrimaryScreenGeometry() { return g_functions.getPrimaryScreenGeometry(); }
int getPrimaryScreenNumber() { return g_functions.getPrimaryScreenNumber(); }
void logDesktopConfiguration() { g_functions.logDesktopConfiguration(); }
bool requestExtendedDesktop(EDSExtDesktopRequest request) { return g_functions.requestExtendedDesktop(request); }
void storeDesktopState() { g_functions.storeDesktopState(); }
void restoreDesktopState() { g_functions.restoreDesktopState(); }
void setExtendedDesktopSize(QSize size) { g_functions.setExtendedDesktopSize(size); }

} // namespace edscommon::desktopinterface
