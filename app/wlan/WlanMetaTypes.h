#pragma once

// The types the Wi-Fi signals carry across threads; start-up registers them by these names.
#include "wlan/IWlanManager.h"

#include <QMetaType>

#include <string>

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(wlan::WiFiResultCode)
