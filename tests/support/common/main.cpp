#include "support/common/files.h"

#include <cstdlib>
#include <gmock/gmock.h>

// Tests never open a window on the developer's screen, nor touch the developer's settings.
int main(int argc, char** argv)
{
    const test::TempDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, home.path().c_str(), true);
    setenv("QT_QPA_PLATFORM", "offscreen", true);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
