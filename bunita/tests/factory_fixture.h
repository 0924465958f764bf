#pragma once

#include <bunita/src/bunita_factory.h>

#include <memory>

namespace bunitatest {

// A factory state holding only a logger, the main task loop ("BunitaTaskLoop", 50 ms) and the
// data model, published for the fixture's lifetime.
class PartialFactory {
public:
    PartialFactory()
    {
        m_state.logger = std::make_unique<bunita::generic::Logger>();
        m_state.mainTaskLoop = std::make_unique<zkt::frameworks::concurrency::TaskLoop>(50, "BunitaTaskLoop");
        m_state.dataModel = std::make_shared<bunita::model::BunitaDataModel>();
        bunita::internal::publishFactoryState(&m_state);
    }
    ~PartialFactory()
    {
        m_state.mainTaskLoop->stop();
        bunita::internal::withdrawFactoryState();
    }
    bunita::BunitaFactoryState& state() { return m_state; }

private:
    bunita::BunitaFactoryState m_state;
};

} // namespace bunitatest
