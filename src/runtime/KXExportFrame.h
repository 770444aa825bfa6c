// The frame of every export that names an instance.
#pragma once

#include "runtime/KXExportGuard.h"
#include "runtime/KXGeneral.h"
#include "runtime/KXTrace.h"
#include "stack/KXStack.h"

#include <kxstack/kxstack.h>

#include <functional>

namespace kx {

/// For an export whose arguments are left to the instance to test.
constexpr bool kUntested = true;

/// Finds the instance, tests the arguments, calls `method` of the instance with `args` and lets no
/// exception out. `name` is what the log calls this step. The last-error value is left alone.
template <class Method, class... Args>
int Forward(const char* name, uint32_t instanceId, bool argumentsValid, Method method, Args... args) noexcept
{
    return Guarded([&]() -> int {
        const std::shared_ptr<CKXStack> stack = CKXGeneral::Instance().FindInstance(name, instanceId);
        if (!stack)
            return KX_ERR_NO_INSTANCE;
        if (!argumentsValid) {
            KX_LOG(Error) << "CKXGeneral::" << name << "() : invalid param.";
            return KX_ERR_INVALID_PARAM;
        }
        return std::invoke(method, *stack, args...);
    });
}

} // namespace kx
