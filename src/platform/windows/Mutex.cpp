#include <kxstack/mutex.h>

#include <new>

#include <windows.h>

CKXMutexThreadBase::CKXMutexThreadBase()
{
    static_assert(sizeof m_record == sizeof(CRITICAL_SECTION) && alignof(CRITICAL_SECTION) <= alignof(void*));
    InitializeCriticalSection(new (m_record) CRITICAL_SECTION);
}

CKXMutexThreadBase::~CKXMutexThreadBase()
{
    DeleteCriticalSection(&GetMutexType());
}

int CKXMutexThreadBase::Lock()
{
    EnterCriticalSection(&GetMutexType());
    return 0;
}

int CKXMutexThreadBase::UnLock()
{
    LeaveCriticalSection(&GetMutexType());
    return 0;
}

int CKXMutexThreadBase::TryLock()
{
    return TryEnterCriticalSection(&GetMutexType()) ? 0 : KX_MUTEX_BUSY;
}

KXMutexRecord& CKXMutexThreadBase::GetMutexType()
{
    return *std::launder(reinterpret_cast<CRITICAL_SECTION*>(m_record));
}
