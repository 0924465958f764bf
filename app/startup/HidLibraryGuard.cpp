#include "startup/HidLibraryGuard.h"

#include <hid/hidapi_exports.h>

HidLibraryGuard::HidLibraryGuard() { (void)initHidApi(); }

HidLibraryGuard::~HidLibraryGuard() { (void)exitHidApi(); }
