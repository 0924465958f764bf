#include "eds/EDSIODevice.h"

EDSIODevice::~EDSIODevice() = default;
