// The library's own locks, which a C++ host may use as well. All of them are recursive: the thread that
// holds one may take it again, and must release it as often as it took it.
#ifndef KXSTACK_MUTEX_H
#define KXSTACK_MUTEX_H

#include "base.h"

#ifdef __cplusplus

#ifdef _WIN32
struct _RTL_CRITICAL_SECTION;
using KXMutexRecord = _RTL_CRITICAL_SECTION;
#else
#include <mutex>
using KXMutexRecord = std::recursive_mutex;
#endif

/// What TryLock returns when another thread holds the lock.
constexpr int KX_MUTEX_BUSY = 10001;

/// No thread may hold a lock when it is destroyed.
class CKXMutexThreadBase {
public:
    /// Waits for as long as another thread holds the lock. Returns 0.
    KX_API int Lock();
    /// Returns 0.
    KX_API int UnLock();
    /// Never waits. Returns 0 when it took the lock, else KX_MUTEX_BUSY.
    KX_API int TryLock();
    /// The system's lock inside, valid for as long as this object.
    KX_API KXMutexRecord& GetMutexType();

    /// A lock has no value to copy: both stay as they were, usable and independent.
    KX_API CKXMutexThreadBase& operator=(const CKXMutexThreadBase& other);
    CKXMutexThreadBase(const CKXMutexThreadBase&) = delete;

protected:
    KX_API CKXMutexThreadBase();
    KX_API ~CKXMutexThreadBase();

private:
#ifdef _WIN32
    // Room for a critical section, which spares hosts the system's headers.
    alignas(void*) unsigned char m_record[4 * sizeof(void*) + 8];
#else
    KXMutexRecord m_record;
#endif
};

class CKXMutexThread : public CKXMutexThreadBase {
public:
    KX_API CKXMutexThread();
    KX_API ~CKXMutexThread();
};

class CKXMutexThreadRecursive : public CKXMutexThreadBase {
public:
    KX_API CKXMutexThreadRecursive();
    KX_API ~CKXMutexThreadRecursive();
};

template <class MutexType> class CKXMutexGuardT;

/// Holds a lock from its construction until UnLock or its destruction. Belongs to one thread.
template <> class CKXMutexGuardT<CKXMutexThreadRecursive> {
public:
    KX_API explicit CKXMutexGuardT(CKXMutexThreadRecursive& mutex);
    KX_API ~CKXMutexGuardT();
    CKXMutexGuardT(const CKXMutexGuardT&) = delete;
    CKXMutexGuardT& operator=(const CKXMutexGuardT&) = delete;

    /// Takes the lock again after UnLock. The guard does not count: it releases only once. Returns 0.
    KX_API int Lock();
    /// Releases the lock if this guard holds it. Returns 0.
    KX_API int UnLock();

private:
    CKXMutexThreadRecursive* m_mutex;
    int32_t m_held = 0;
};

#ifdef _WIN32
// A host built with MSVC allocates these objects for the library built with GCC.
KX_ASSERT_SIZE(CKXMutexThread, 40);
KX_ASSERT_SIZE(CKXMutexThreadRecursive, 40);
KX_ASSERT_SIZE(CKXMutexGuardT<CKXMutexThreadRecursive>, 16);
#endif

#endif
#endif
