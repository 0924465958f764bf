#pragma once

// Everything a log statement needs: the thread logger, LogRecord and the LOL_* macros.
#include "lol/LogRecord.h"
#include "lol/Logger.h"
