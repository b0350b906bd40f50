// The main window as the program creates it.
#include "Principal.h"

#include <gtest/gtest.h>

namespace {

TEST(Form1, HasTheDesignSizeAndNoFrame)
{
    TForm1 form;
    EXPECT_EQ(form.size(), QSize(704, 529));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
}

} // namespace
