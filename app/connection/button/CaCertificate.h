#pragma once

#include <string>

namespace DatapumpComm {

// The text of the resource ":/caCertificate" up to its first zero byte; empty when the resource
// cannot be opened. Any thread.
std::string readCaCertificate();

} // namespace DatapumpComm
