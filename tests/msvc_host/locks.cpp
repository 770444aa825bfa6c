// The lock classes as a host built with MSVC uses them. It is compiled for that compiler's target without
// its runtime, so it brings the few system calls that it makes. It says what failed and exits with 1.
#include <kxstack/instance.h>
#include <kxstack/mutex.h>

#define CHECK(condition) Check(condition, #condition "\n")

namespace {

using Handle = void*;
using Dword = unsigned long;
constexpr Dword kStandardOutput = static_cast<Dword>(-11);
constexpr Dword kWaitObject = 0;
constexpr Dword kDeadlineMs = 10000;
constexpr Dword kNoAnswer = 1;

} // namespace

extern "C" {
__declspec(dllimport) Handle
    CreateThread(void* security, size_t stack, Dword (*start)(void*), void* argument, Dword flags, Dword* id);
__declspec(dllimport) Dword WaitForSingleObject(Handle object, Dword timeoutMs);
__declspec(dllimport) int GetExitCodeThread(Handle thread, Dword* code);
__declspec(dllimport) int CloseHandle(Handle object);
__declspec(dllimport) Handle GetStdHandle(Dword which);
__declspec(dllimport) int WriteFile(Handle file, const void* data, Dword size, Dword* written,
                                    void* overlapped);
[[noreturn]] __declspec(dllimport) void ExitProcess(unsigned code);

// The constructors once more, read from their import slots, to see what they give back: MSVC's code may use
// that in place of the object's address. Named as functions, clang would take their result as given.
extern void* (*const ConstructBase)(void* self) __asm__("__imp_??0CKXMutexThreadBase@@IEAA@XZ");
extern void* (*const ConstructThread)(void* self) __asm__("__imp_??0CKXMutexThread@@QEAA@XZ");
extern void* (*const ConstructRecursive)(void* self) __asm__("__imp_??0CKXMutexThreadRecursive@@QEAA@XZ");
extern void* (*const ConstructGuard)(void* self, CKXMutexThreadRecursive& mutex) __asm__(
    "__imp_??0?$CKXMutexGuardT@VCKXMutexThreadRecursive@@@@QEAA@AEAVCKXMutexThreadRecursive@@@Z");
}

namespace {

using Guard = CKXMutexGuardT<CKXMutexThreadRecursive>;

// A host's own lock, which reaches the protected members of the base.
struct HostLock : CKXMutexThreadBase {
    HostLock() {}
    ~HostLock() {}
};

int failures = 0;

void Check(bool holds, const char* condition)
{
    if (holds)
        return;
    ++failures;
    Dword length = 0;
    while (condition[length] != 0)
        ++length;
    Dword written = 0;
    WriteFile(GetStdHandle(kStandardOutput), "failed: ", 8, &written, nullptr);
    WriteFile(GetStdHandle(kStandardOutput), condition, length, &written, nullptr);
}

Dword TryLockAndRelease(void* lock)
{
    auto& mutex = *static_cast<CKXMutexThreadBase*>(lock);
    const int result = mutex.TryLock();
    if (result == 0)
        mutex.UnLock();
    return static_cast<Dword>(result);
}

int TryFromAnotherThread(CKXMutexThreadBase& mutex)
{
    Dword result = kNoAnswer;
    const Handle thread = CreateThread(nullptr, 0, TryLockAndRelease, &mutex, 0, nullptr);
    if (thread == nullptr)
        return static_cast<int>(kNoAnswer);
    if (WaitForSingleObject(thread, kDeadlineMs) != kWaitObject || GetExitCodeThread(thread, &result) == 0)
        result = kNoAnswer;
    CloseHandle(thread);
    return static_cast<int>(result);
}

void CheckLock(CKXMutexThreadBase& mutex)
{
    CHECK(mutex.TryLock() == 0);
    CHECK(TryFromAnotherThread(mutex) == KX_MUTEX_BUSY);
    CHECK(mutex.Lock() == 0);
    CHECK(mutex.UnLock() == 0);
    CHECK(TryFromAnotherThread(mutex) == KX_MUTEX_BUSY);
    CHECK(mutex.UnLock() == 0);
    CHECK(TryFromAnotherThread(mutex) == 0);
    CHECK(static_cast<void*>(&mutex.GetMutexType()) == static_cast<void*>(&mutex));
}

void CheckAssignment()
{
    CKXMutexThread held;
    CKXMutexThread assigned;
    held.Lock();
    CKXMutexThreadBase& result = static_cast<CKXMutexThreadBase&>(assigned) = held;
    CHECK(&result == &assigned);
    CHECK(TryFromAnotherThread(assigned) == 0);
    CHECK(TryFromAnotherThread(held) == KX_MUTEX_BUSY);
    held.UnLock();
}

void CheckGuard()
{
    CKXMutexThreadRecursive mutex;
    {
        Guard guard(mutex);
        CHECK(TryFromAnotherThread(mutex) == KX_MUTEX_BUSY);
        CHECK(guard.UnLock() == 0);
        CHECK(guard.UnLock() == 0);
        CHECK(TryFromAnotherThread(mutex) == 0);
        CHECK(guard.Lock() == 0);
        CHECK(TryFromAnotherThread(mutex) == KX_MUTEX_BUSY);
    }
    CHECK(TryFromAnotherThread(mutex) == 0);
}

template <class Lock, class... Args> bool GivesItsObject(void* (*construct)(void*, Args&...), Args&... args)
{
    alignas(Lock) unsigned char storage[sizeof(Lock)];
    const bool gives = construct(storage, args...) == storage;
    reinterpret_cast<Lock*>(storage)->~Lock();
    return gives;
}

void CheckConstructorResults()
{
    CKXMutexThreadRecursive mutex;
    CHECK(GivesItsObject<HostLock>(ConstructBase));
    CHECK(GivesItsObject<CKXMutexThread>(ConstructThread));
    CHECK(GivesItsObject<CKXMutexThreadRecursive>(ConstructRecursive));
    CHECK(GivesItsObject<Guard>(ConstructGuard, mutex));
    CHECK(TryFromAnotherThread(mutex) == 0);
}

} // namespace

extern "C" [[noreturn]] void HostMain()
{
    CHECK(KX_InitStack() == KX_OK);
    {
        HostLock own;
        CKXMutexThread plain;
        CKXMutexThreadRecursive recursive;
        CheckLock(own);
        CheckLock(plain);
        CheckLock(recursive);
    }
    CheckAssignment();
    CheckGuard();
    CheckConstructorResults();
    CHECK(KX_CleanupStack() == KX_OK);
    ExitProcess(failures == 0 ? 0 : 1);
}
