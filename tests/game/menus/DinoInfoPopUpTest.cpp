/*
 * Opens the purchase pop-up on a scene and checks what it reports through its callback. The
 * fixture's open() offers index 4 at a price of 60 and records each answer as an (index, price)
 * pair. The tests then tap the buttons and step time, since an answer comes before the pop-up has
 * finished sliding out and left the scene.
 */
#include "game/menus/DinoInfoPopUp.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/menus/PopUpTestSupport.h"

namespace {

using namespace popuptest;

class DinoInfoPopUpTest : public PopUpFixture {
 protected:
  DinoInfoPopUp* open(std::vector<std::pair<int, int>>& answers) {
    engine::Scene* scene = currentScene();
    DinoInfoPopUp* popUp = DinoInfoPopUp::create(services(), 4, "main_dino_giganoto", 60, "Giganotosaurus");
    // The callback keeps a reference to answers, so the vector must outlive the pop-up's last tap.
    popUp->setCallback([&answers](int index, int price) { answers.emplace_back(index, price); });
    scene->addChild(popUp);
    return popUp;
  }
  static std::string textOf(engine::Node* root, const char* name) {
    return dynamic_cast<engine::ui::Text*>(find(root, name))->getString();
  }
};

TEST_F(DinoInfoPopUpTest, ShowsTheOfferItsPriceAndItsAnimation) {
  std::vector<std::pair<int, int>> answers;
  DinoInfoPopUp* popUp = open(answers);
  EXPECT_EQ(textOf(popUp, "Text_Price"), "60");
  EXPECT_EQ(textOf(popUp, "Text_1"), "Buy a dinosaur");
  EXPECT_EQ(textOf(popUp, "Text_Content"), "Giganotosaurus");
  engine::Node* dino = find(popUp, "Sprite_Dino");
  EXPECT_FLOAT_EQ(dino->getScale(), 0.5f);
  EXPECT_GT(dino->getNumberOfRunningActions(), 0u) << "the animation plays";
}

TEST_F(DinoInfoPopUpTest, OkPaysNothingItselfAndNeedsEnoughDiamonds) {
  struct Case {
    int diamonds;
    std::vector<std::pair<int, int>> answers;
    bool staysOpen;
  };
  // The price is 60: with 59 diamonds no answer comes and the pop-up stays, while exactly 60 is
  // enough and answers (4, 60), as 500 does.
  for (const Case& c : {Case{59, {}, true}, Case{60, {{4, 60}}, false}, Case{500, {{4, 60}}, false}}) {
    setMoney(0, c.diamonds);
    std::vector<std::pair<int, int>> answers;
    // The reference keeps the pop-up alive after it leaves the scene, so getParent() can still be
    // called on it below.
    engine::RefPtr<DinoInfoPopUp> popUp = open(answers);
    engine::Node* scene = popUp->getParent();
    tap(find(popUp.get(), "Button_OK"));
    step(kDt, 30);  // past the slide out
    EXPECT_EQ(answers, c.answers) << c.diamonds;
    EXPECT_EQ(popUp->getParent() == scene, c.staysOpen) << c.diamonds;
    EXPECT_EQ(services().profile->getDiamond(), static_cast<float>(c.diamonds)) << "the receiver pays";
  }
}

TEST_F(DinoInfoPopUpTest, CancelAnswersMinusOneOnceAndSlidesAway) {
  std::vector<std::pair<int, int>> answers;
  DinoInfoPopUp* popUp = open(answers);
  engine::Node* scene = popUp->getParent();
  tap(find(popUp, "Button_Cancel"));
  // A second tap during the slide must not add a second answer.
  tap(find(popUp, "Button_Cancel"), 4);
  EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{-1, 0}}));
  step(kDt, 10);
  EXPECT_EQ(popUp->getParent(), scene) << "still sliding";
  EXPECT_LT(popUp->getNodePopUp()->getPosition().y, 0);
  step(kDt, 20);
  EXPECT_EQ(find(scene, "Button_Cancel"), nullptr);
}

}  // namespace
