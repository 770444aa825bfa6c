#pragma once

#include <type_traits>
#include <utility>

namespace kx {

/// A borrowed callable, for parameters only. It lets a shared step be an ordinary function instead of a
/// template that every user instantiates anew.
template <class Signature> class FunctionRef;

template <class Result, class... Args> class FunctionRef<Result(Args...)> {
public:
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<Result, const F&, Args...>>>
    FunctionRef(const F& callable)
        : m_callable(&callable), m_call([](const void* target, Args... args) -> Result {
              return static_cast<Result>((*static_cast<const F*>(target))(std::forward<Args>(args)...));
          })
    {}

    Result operator()(Args... args) const { return m_call(m_callable, std::forward<Args>(args)...); }

private:
    const void* m_callable;
    Result (*m_call)(const void*, Args...);
};

} // namespace kx
