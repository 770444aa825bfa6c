#pragma once

#include "runtime/KXExportGuard.h"
#include "runtime/KXLock.h"
#include "runtime/KXTrace.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kx {

class CKXConnUser;

/// The sessions of one kind, oldest first, and the lock that guards both the list and them. A session keeps
/// its connection alive, so the list must be emptied before its owner can go.
template <class Kind> class SessionList {
public:
    using Ptr = std::shared_ptr<Kind>;

    /// What the log says before and after the id of a session that is removed.
    explicit SessionList(const char* removalText, const char* removalEnd = ".")
        : m_removalText(removalText), m_removalEnd(removalEnd)
    {}

    Mutex& Lock() const { return m_lock; }

    /// Lists a new session and runs `start` on it, as one step that no answer and no timer can overtake.
    /// Unless that returns KX_OK, nothing of the session is left.
    template <class Start> int Begin(std::shared_ptr<CKXConnUser> connection, Start start)
    {
        const Guard guard(m_lock);
        Ptr session;
        const int result = Guarded([&] {
            session = m_sessions.emplace_back(std::make_shared<Kind>(std::move(connection), m_lock));
            return start(*session);
        });
        if (result != KX_OK && session)
            Remove(*session);
        return result;
    }

    /// The oldest that fits, or null.
    template <class Fits> Ptr Find(Fits fits) const
    {
        const Guard guard(m_lock);
        const auto found =
            std::find_if(m_sessions.begin(), m_sessions.end(), [&](const Ptr& each) { return fits(*each); });
        return found != m_sessions.end() ? *found : nullptr;
    }

    Ptr FindById(uint32_t id) const
    {
        return Find([&](const Kind& session) { return session.Id() == id; });
    }

    /// Does nothing the second time.
    void Remove(const Kind& session)
    {
        RemoveIf([&](const Kind& each) {
            if (&each == &session)
                KX_LOG(Info) << m_removalText << session.Id() << m_removalEnd;
            return &each == &session;
        });
    }

    template <class Fits> void RemoveIf(Fits fits)
    {
        const Guard guard(m_lock);
        const auto leaves = [&](const Ptr& session) {
            if (!fits(*session))
                return false;
            session->Reset();
            return true;
        };
        m_sessions.erase(std::remove_if(m_sessions.begin(), m_sessions.end(), leaves), m_sessions.end());
    }

private:
    const char* m_removalText;
    const char* m_removalEnd;
    mutable Mutex m_lock;
    std::vector<Ptr> m_sessions;
};

} // namespace kx
