/*
 * Stands in for a real finder by writing each operation as text into one mutex-guarded list, in
 * call order, while the list model is left for others to fill.
 */
#include "discovery/FakeDeviceFinder.h"

#include "discovery/BaseunitListModel.h"
#include "sslogger/SSUnit.h"

#include <lol/lol.h>

namespace client {

FakeDeviceFinder::FakeDeviceFinder() : m_model(std::make_shared<BaseunitListModel>())
{
    LOL_DEBUG << "[FakeDeviceFinder::FakeDeviceFinder] device finder without discovery created";
}

// The argument becomes part of the entry: an interval of 30 is recorded as "startScan 30".
void FakeDeviceFinder::startScan(qint64 intervalSeconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls << QStringLiteral("startScan %1").arg(intervalSeconds);
}

bool FakeDeviceFinder::dumpState(SSLogger::SSUnit* unit)
{
    if (!unit)
        return false;
    unit->addValue("items", int(m_model->items().size()));
    return true;
}

void FakeDeviceFinder::record(const char* call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls << QString::fromLatin1(call);
}

QStringList FakeDeviceFinder::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

QStringList FakeDeviceFinder::takeCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copy and clear happen under one lock, so a call recorded from another thread lands either in
    // this result or in the next.
    QStringList out = m_calls;
    m_calls.clear();
    return out;
}

} // namespace client
