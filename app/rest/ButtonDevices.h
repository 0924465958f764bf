#pragma once

// The Buttons the REST API lists: the Button link's enumeration.
#include "button/link/ButtonEnumeration.h"
