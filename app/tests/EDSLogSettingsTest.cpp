#include "EDSLogSettings.h"
#include <gtest/gtest.h>
TEST(EDSLogSettings, Placeholder) { SUCCEED(); }
