/*
 * Runs the linked tests, each in its own temporary home.
 */
#include "support/temp_home.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    zktest::InstallTempHomePerTest();
    return RUN_ALL_TESTS();
}
