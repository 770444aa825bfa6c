#include <kxstack/mutex.h>

CKXMutexThreadBase::CKXMutexThreadBase() = default;
CKXMutexThreadBase::~CKXMutexThreadBase() = default;

int CKXMutexThreadBase::Lock()
{
    m_record.lock();
    return 0;
}

int CKXMutexThreadBase::UnLock()
{
    m_record.unlock();
    return 0;
}

int CKXMutexThreadBase::TryLock()
{
    return m_record.try_lock() ? 0 : KX_MUTEX_BUSY;
}

KXMutexRecord& CKXMutexThreadBase::GetMutexType()
{
    return m_record;
}
