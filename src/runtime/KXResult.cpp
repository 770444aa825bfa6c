#include "runtime/KXResult.h"

#include <atomic>

namespace kx {
namespace {

struct StatusResult {
    uint16_t status;
    KXResult result;
};

constexpr StatusResult kStatusResults[] = {
    {KX_STATUS_OK, KX_RESULT_OK},          {KX_STATUS_REFUSED, KX_RESULT_REFUSED},
    {KX_STATUS_802, KX_RESULT_STATUS_802}, {KX_STATUS_803, KX_RESULT_STATUS_803},
    {KX_STATUS_804, KX_RESULT_STATUS_804}, {KX_STATUS_805, KX_RESULT_STATUS_805},
    {KX_STATUS_806, KX_RESULT_STATUS_806}, {KX_STATUS_807, KX_RESULT_STATUS_807},
};

std::atomic<int> g_lastError{KX_OK};

} // namespace

int ResultCodeToError(uint16_t status)
{
    for (const StatusResult& row : kStatusResults) {
        if (row.status == status)
            return row.result;
    }
    return KX_RESULT_OTHER;
}

int LastError()
{
    return g_lastError;
}

int RecordError(int code)
{
    g_lastError = code;
    return code;
}

} // namespace kx
