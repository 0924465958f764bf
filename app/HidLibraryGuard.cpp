#include "HidLibraryGuard.h"

#include <hidapi.h>

HidLibraryGuard::HidLibraryGuard() { (void)hid_init(); }

HidLibraryGuard::~HidLibraryGuard() { (void)hid_exit(); }
