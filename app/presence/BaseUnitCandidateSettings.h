#pragma once

#include <presence/BaseUnitCandidateRules.h>

// The Base Unit candidate rules of presence detection: the built-in placeholders, replaced by the
// machine-scope values of "Software\Velto\Lumaportal Client" when present: "PresenceBaseUnitOuis"
// (a list of six-hex-digit texts; any case, ':' or '-' between the bytes allowed) and
// "PresenceExcludedSsidPrefixes" (a list of texts). Malformed OUIs are skipped with a warning; an
// empty or wholly malformed list keeps the built-in one.
BaseUnitCandidateRules configuredBaseUnitCandidateRules();
