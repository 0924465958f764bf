#pragma once

#include "testsupport/LogCapture.h"

using testsupport::LogCapture;
