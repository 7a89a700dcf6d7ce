// GoogleTest's main for tests of real GTK windows: GTK is started once on
// the test's own display, and without one the run fails at once.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
