// The constructors of the lock classes as a host built with MSVC calls them: that compiler's constructors
// give back the object's address, which GCC's do not. MsvcMutex.def exports these under MSVC's names.
#include <kxstack/mutex.h>

#include <new>

namespace {

// Opens the protected constructor, which a host's class derived from the base calls.
struct Base : CKXMutexThreadBase {
    Base() {}
};

template <class Lock, class... Args> void* Construct(void* self, Args&... args)
{
    return new (self) Lock(args...);
}

} // namespace

extern "C" {

void* KXMsvcConstructBase(void* self)
{
    return Construct<Base>(self);
}

void* KXMsvcConstructThread(void* self)
{
    return Construct<CKXMutexThread>(self);
}

void* KXMsvcConstructRecursive(void* self)
{
    return Construct<CKXMutexThreadRecursive>(self);
}

void* KXMsvcConstructGuard(void* self, CKXMutexThreadRecursive& mutex)
{
    return Construct<CKXMutexGuardT<CKXMutexThreadRecursive>>(self, mutex);
}
}
