#pragma once

#include <memory>
#include <mutex>

class ClientCore;

// What callback records hold of the client core instead of the core itself. The records may be
// called from any thread and may outlive the core; `with` runs the action only while the core
// exists, and the guard's destruction (a member of the core, destroyed before the core's QObject
// part) waits for a running action and then turns every later call into nothing.
class ClientCoreLifeGuard {
public:
    struct Token {
        std::mutex mutex;
        ClientCore* core = nullptr;
    };

    explicit ClientCoreLifeGuard(ClientCore* core) : m_token(std::make_shared<Token>())
    {
        m_token->core = core;
    }
    ~ClientCoreLifeGuard()
    {
        std::lock_guard<std::mutex> lock(m_token->mutex);
        m_token->core = nullptr;
    }
    ClientCoreLifeGuard(const ClientCoreLifeGuard&) = delete;
    ClientCoreLifeGuard& operator=(const ClientCoreLifeGuard&) = delete;

    std::weak_ptr<Token> token() const { return m_token; }

    template <typename Action>
    static void with(const std::weak_ptr<Token>& weak, Action&& action)
    {
        const std::shared_ptr<Token> token = weak.lock();
        if (!token)
            return;
        std::lock_guard<std::mutex> lock(token->mutex);
        if (token->core)
            action(*token->core);
    }

private:
    std::shared_ptr<Token> m_token;
};
