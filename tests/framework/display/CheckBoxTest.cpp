// The check box flips once per lifted touch that began on it, with the click hook; setChecked is silent.
#include "tests/support/WidgetFixture.h"

#include "framework/display/zelCheckBox.h"
#include "framework/display/zelImage.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

class CheckBoxTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        addPicture("box", 41, 40);
        addPicture("mark", 20, 16);
        box = std::make_shared<zelCheckBox>("sound", 300, 300, "mark", "box");
        stage->addChild(box);
    }
    std::shared_ptr<zelCheckBox> box;
};

TEST_F(CheckBoxTest, StartsCheckedWithTheMarkCentredOnTheBox) {
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->mark()->visible());
    const platform::Rect b = box->box()->bounds(nullptr);
    EXPECT_DOUBLE_EQ(b.x, 280); // centred on (300, 300), half the size cut to a whole unit
    EXPECT_DOUBLE_EQ(b.y, 280);
    const platform::Rect m = box->mark()->bounds(nullptr);
    EXPECT_DOUBLE_EQ(m.x, 280 + 10.5);
    EXPECT_DOUBLE_EQ(m.y, 280 + 12);

    auto corner = std::make_shared<zelCheckBox>("c", 10, 20, "mark", "box", false);
    stage->addChild(corner);
    EXPECT_DOUBLE_EQ(corner->box()->bounds(nullptr).x, 10);
    EXPECT_DOUBLE_EQ(corner->box()->bounds(nullptr).y, 20);
}

TEST_F(CheckBoxTest, EachLiftedTouchTogglesOnce) {
    down(300, 300);
    EXPECT_TRUE(box->isChecked()); // nothing until the lift
    up(300, 300);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->mark()->visible());

    down(300, 300);
    move(600, 500); // the lift still belongs to the touch that began on the box
    up(600, 500);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->mark()->visible());

    hover(300, 300);
    down(700, 100); // elsewhere
    up(700, 100);
    EXPECT_TRUE(box->isChecked());
    EXPECT_THAT(log, ElementsAre("click:sound", "click:sound"));
}

TEST_F(CheckBoxTest, SetCheckedMakesNoSound) {
    box->setChecked(false);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->mark()->visible());
    box->setChecked(true);
    EXPECT_TRUE(box->mark()->visible());
    EXPECT_TRUE(log.empty());
}

TEST_F(CheckBoxTest, DestroyStopsTheToggling) {
    box->destroy();
    down(300, 300);
    up(300, 300);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(log.empty());
}
