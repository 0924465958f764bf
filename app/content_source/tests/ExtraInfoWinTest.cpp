#include "content_source/ExtraInfoWin.h"

#include <gtest/gtest.h>

using content_source::ExtraInfoWin;

TEST(ExtraInfoWin, SlideShowAndPresenterTitles)
{
    const char* exe = "C:\\Program Files\\Microsoft Office\\root\\Office16\\POWERPNT.EXE";
    struct Case {
        const char* title;
        const char* cls;
        bool slideShow, presenter;
    } cases[] = {
        {"PowerPoint Slide Show - [Quarterly.pptx]", "screenClass", true, false},
        {"Quarterly.pptx - PowerPoint Slide Show", "screenClass", true, false},
        {"My PowerPoint Slide Show notes", "screenClass", false, false},
        {"PowerPoint Slide Show - x - PowerPoint Slide Show", "screenClass", true, false},
        {"a PowerPoint Slide Show b PowerPoint Slide Show", "screenClass", false, false}, // first occurrence only
        {"", "screenClass", false, false},
        {"PowerPoint Presenter View - [Quarterly.pptx]", "screenClass", false, true},
        {"Quarterly.pptx - PowerPoint-bildspel", "screenClass", true, false},
        {"Режим докладчика PowerPoint", "screenClass", false, true},
        {"PowerPoint Slide Show - [Quarterly.pptx]", "PPTFrameClass", false, false},
    };
    for (const auto& c : cases) {
        ExtraInfoWin info(c.title, c.cls, exe);
        EXPECT_TRUE(info.isPowerPoint());
        EXPECT_EQ(info.isSlideShow(), c.slideShow) << c.title;
        EXPECT_EQ(info.isPresenterView(), c.presenter) << c.title;
    }
    EXPECT_EQ(ExtraInfoWin::slideShowTitles().size(), 17u);
    EXPECT_EQ(ExtraInfoWin::presenterViewTitles().size(), 17u);

    ExtraInfoWin info("PowerPoint Slide Show", "screenClass", exe);
    EXPECT_EQ(info.getProcessName(), "powerpnt.exe");
    info.setProcessName("POWERPNT.EXE"); // not lower-cased: not recognised
    EXPECT_FALSE(info.isSlideShow());
    auto copy = ExtraInfoWin("PowerPoint Slide Show", "screenClass", "/opt/x/powerpnt.exe", true).clone();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isSlideShow());
    EXPECT_TRUE(static_cast<ExtraInfoWin*>(copy.get())->isUwp());
}
