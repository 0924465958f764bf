#include "eds/EDSTolviCapturingElement.h"

#include <lol/lol.h>

bool EDSTolviCapturingElement::releaseCaptureEngine()
{
    LOL_DEBUG << "Releasing Tolvi capture engine.";
    return false; // no engine object exists yet
}
