// The frame of every export that names an instance.
#pragma once

#include "runtime/KXExportGuard.h"
#include "runtime/KXGeneral.h"
#include "runtime/KXResult.h"
#include "runtime/KXTrace.h"
#include "stack/KXStack.h"

#include <kxstack/kxstack.h>

#include <functional>

namespace kx {

/// For an export whose arguments are left to the instance to test.
constexpr bool kUntested = true;

/// The export's own test of its arguments. A refusal leaves the last-error value to the layers below,
/// except for the exports whose hosts read it after a refusal too.
struct ArgumentTest {
    constexpr ArgumentTest(bool valid) noexcept : isValid(valid) {}

    bool isValid;
    bool isRecorded = false;
};

/// The test of such an export, whose refusal also becomes the last-error value.
constexpr ArgumentTest Recorded(bool valid) noexcept
{
    ArgumentTest test(valid);
    test.isRecorded = true;
    return test;
}

/// Finds the instance, tests the arguments, calls `method` of the instance with `args` and lets no
/// exception out. `name` is what the log calls this step.
template <class Method, class... Args>
int Forward(const char* name, uint32_t instanceId, ArgumentTest arguments, Method method,
            Args... args) noexcept
{
    return Guarded([&]() -> int {
        const std::shared_ptr<CKXStack> stack = CKXGeneral::Instance().FindInstance(name, instanceId);
        if (!stack)
            return KX_ERR_NO_INSTANCE;
        if (!arguments.isValid) {
            KX_LOG(Error) << "CKXGeneral::" << name << "() : invalid param.";
            return arguments.isRecorded ? RecordError(KX_ERR_INVALID_PARAM) : KX_ERR_INVALID_PARAM;
        }
        return std::invoke(method, *stack, args...);
    });
}

} // namespace kx
