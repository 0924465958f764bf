/*
 * Keeps the current helper in one global pointer; helpers must be destroyed in reverse order of
 * construction.
 */
#include "sslogger/SSLogHelper.h"

namespace SSLogger {

namespace {
SSLogHelper* g_current = nullptr;
}

SSLogHelper::SSLogHelper() : m_previous(g_current)
{
    g_current = this;
}

SSLogHelper::~SSLogHelper()
{
    g_current = m_previous;
}

SSLogHelper* SSLogHelper::current()
{
    return g_current;
}

} // namespace SSLogger
