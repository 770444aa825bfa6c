#include "support/SandboxSystem.h"

#include <stdlib.h>

namespace kxtest {

bool EnterPrivateNetwork()
{
    return false;
}

void SetEnvironment(const std::string& name, const std::string& value)
{
    _putenv_s(name.c_str(), value.c_str());
}

} // namespace kxtest
