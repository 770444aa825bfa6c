#include "support/Sandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const kxtest::Sandbox sandbox(argv[0]);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    sandbox.Finish(status == 0);
    return status;
}
