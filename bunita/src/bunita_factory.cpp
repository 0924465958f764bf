#include <bunita/src/bunita_factory.h>

#include <atomic>
#include <stdexcept>

namespace bunita {

namespace {
std::atomic<BunitaFactoryState*> g_state{nullptr};
} // namespace

namespace internal {

void publishFactoryState(BunitaFactoryState* state)
{
    g_state.store(state);
    generic::setFactoryLogger(state ? state->logger.get() : nullptr);
}

void withdrawFactoryState()
{
    generic::setFactoryLogger(nullptr);
    g_state.store(nullptr);
}

BunitaFactoryState& factoryState()
{
    BunitaFactoryState* state = g_state.load();
    if (!state)
        throw std::runtime_error("Bunita Factory not initialized!");
    return *state;
}

} // namespace internal

void BunitaFactory::accessDataModel(const std::function<void(model::BunitaDataModel&)>& function)
{
    BunitaFactoryState& state = internal::factoryState();
    std::lock_guard<std::recursive_mutex> lock(state.modelMutex);
    if (!function)
        throw std::bad_function_call();
    if (!state.dataModel)
        throw std::runtime_error("Bunita Factory not initialized!");
    function(*state.dataModel);
}

std::shared_ptr<Bunita> BunitaFactory::getBunita()
{
    return internal::factoryState().bunita;
}

zkt::frameworks::concurrency::TaskLoop& BunitaFactory::getMainTaskLoop()
{
    BunitaFactoryState& state = internal::factoryState();
    if (!state.mainTaskLoop)
        throw std::runtime_error("Bunita Factory not initialized!");
    return *state.mainTaskLoop;
}

} // namespace bunita
