// The members of the lock classes that are the same on every system.
#include <kxstack/mutex.h>

CKXMutexThreadBase& CKXMutexThreadBase::operator=(const CKXMutexThreadBase& /*other*/)
{
    return *this;
}

CKXMutexThread::CKXMutexThread() = default;
CKXMutexThread::~CKXMutexThread() = default;

CKXMutexThreadRecursive::CKXMutexThreadRecursive() = default;
CKXMutexThreadRecursive::~CKXMutexThreadRecursive() = default;

CKXMutexGuardT<CKXMutexThreadRecursive>::CKXMutexGuardT(CKXMutexThreadRecursive& mutex) : m_mutex(&mutex)
{
    Lock();
}

CKXMutexGuardT<CKXMutexThreadRecursive>::~CKXMutexGuardT()
{
    UnLock();
}

int CKXMutexGuardT<CKXMutexThreadRecursive>::Lock()
{
    m_mutex->Lock();
    m_held = 1;
    return 0;
}

int CKXMutexGuardT<CKXMutexThreadRecursive>::UnLock()
{
    if (m_held != 0) {
        m_held = 0;
        m_mutex->UnLock();
    }
    return 0;
}
