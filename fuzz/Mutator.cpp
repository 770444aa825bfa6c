// Most bytes of a script are XML, so libFuzzer's own mutations seldom change what happens in which order.
// These work on whole steps and on their arguments.
#include "Script.h"

#include <random>
#include <string>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace kxfuzz {
namespace {

constexpr size_t kArgumentBytes = 10; ///< of a message, with its op

class Mutator {
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    size_t Below(size_t limit) { return m_random() % limit; }

    std::string Mutate(std::string_view script)
    {
        const std::vector<std::string_view> views = Steps(script);
        std::vector<std::string> steps(views.begin(), views.end());
        const size_t chosen = Below(steps.size());
        const auto anywhere = steps.begin() + static_cast<std::ptrdiff_t>(Below(steps.size() + 1));
        switch (Below(6)) {
        case 0:
            steps.insert(anywhere, std::string(steps[chosen]));
            break;
        case 1:
            steps[chosen].swap(steps[Below(steps.size())]);
            break;
        case 2:
        case 3:
            steps.insert(anywhere, NewStep());
            break;
        default:
            ChangeArguments(steps[chosen]);
        }

        std::string joined;
        for (const std::string& step : steps)
            if (!step.empty())
                joined.append(step).append(kSeparator);
        return joined;
    }

private:
    char Byte() { return static_cast<char>(m_random()); }

    std::string NewStep()
    {
        constexpr Op kOps[] = {Op::Act, Op::Act, Op::React, Op::React, Op::Tick, Op::Disconnect};
        const Op op = kOps[Below(std::size(kOps))];
        // Zero is the door unit or a consenting host, and the very next event.
        return {static_cast<char>(op),
                Below(2) ? '\0' : Byte(),
                Byte(),
                Byte(),
                Below(2) ? '\0' : Byte(),
                Byte()};
    }

    /// Sometimes two in a row, which a status needs, and an offset with its mask.
    void ChangeArguments(std::string& step)
    {
        size_t at = Below(kArgumentBytes);
        for (size_t count = 1 + Below(2); count > 0 && at < step.size(); --count)
            step[at++] = Below(2) ? Byte() : static_cast<char>(Below(16));
    }

    std::mt19937 m_random;
};

} // namespace
} // namespace kxfuzz

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    kxfuzz::Mutator mutator(seed);
    if (size == 0 || mutator.Below(2) == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    char* const text = reinterpret_cast<char*>(data);
    return mutator.Mutate({text, size}).copy(text, maxSize);
}

/// One script after the other.
extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* first, size_t firstSize, const uint8_t* second,
                                            size_t secondSize, uint8_t* out, size_t maxSize, unsigned)
{
    std::string both(first, first + firstSize);
    both.append(second, second + secondSize);
    return both.copy(reinterpret_cast<char*>(out), maxSize);
}
