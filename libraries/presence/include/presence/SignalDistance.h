#pragma once

// Log-distance path loss: −38.5 dBm at the reference distance 5, path-loss exponent 2.2, so
// distance = 10 ^ (log10(5) + (−38.5 − rssi) / 22). Weaker signals give larger distances.
float distanceFromRssi(float rssi);
