/*
 * Shows the closing screen of a round and leads back to the title. The saved round number picks
 * one of two sets of picture, words and button, all laid on a black sheet. Pressing the button
 * records the ending in the save data, drops the event listeners and fades to a new title scene,
 * in that order.
 */
#include "game/ending/ending_scene.h"

#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/title/title_scene.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"

std::shared_ptr<kiln::Scene> EndingScene::createScene() {
    return kiln::Scene::createWith(create());
}

std::shared_ptr<EndingScene> EndingScene::create() {
    return kiln::makeNode<EndingScene>();
}

void EndingScene::open() {
    kiln::Engine::get().director().replaceScene(createScene(), kFadeInSeconds);
}

bool EndingScene::init() {
    if (!kiln::Layer::init()) {
        return false;
    }
    setName("endingScene");
    // Read once so that the picture, the words and the button agree. Only the value 1 gives the
    // first set; any other number gives the second.
    const bool firstRound = save::read(save::gameRound) == 1;
    const kiln::Size visible = kiln::Engine::get().director().getVisibleSize();

    // A sprite without an image, sized by its texture rectangle and coloured black, serves as the
    // backdrop. The picture, words and button are its children.
    auto ending = kiln::Sprite::create();
    ending->setTextureRect({0, 0, 720, 1280});
    ending->setColor(kiln::Color3B::black());
    ending->setPosition(visible.width / 2, visible.height / 2);
    ending->setName("Ending");
    addChild(ending);

    auto picture = kiln::Sprite::create(firstRound ? "scenario/scenario_ending1.png"
                                                   : "scenario/scenario_ending2.png");
    picture->setPosition(visible.width / 2, visible.height / 2 + 250);
    picture->setName("endingPicture");
    ending->addChild(picture, 1);

    auto words = kiln::Label::createWithTTF(firstRound ? "The End..." : "Congratulations!!",
                                            font::kStory, 36);
    words->setTextColor({255, 255, 255, 255});
    words->setPosition(visible.width / 2, visible.height / 2 - 200);
    words->setName("endingWords");
    ending->addChild(words, 1);

    auto button =
        kiln::Button::create(firstRound ? "scenario/ending1_btn.png" : "scenario/ending2_btn.png");
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(visible.width / 2, visible.height / 2 - 400);
    button->setTouchEnabled(true);
    button->setName("endingButton");
    button->addClickEventListener([this](kiln::Node*) { leave(); });
    ending->addChild(button, 1);
    return true;
}

void EndingScene::SoundEffect() {
    playSoundEffect(sound::kMenuButton);
}

// Every listener goes, this button's too, so a second press cannot start a
// second change of scene. The title then offers the next round.
void EndingScene::leave() {
    SoundEffect();
    // Saved before the title scene is created below, so a title that reads the flag while it is
    // being built finds it set.
    save::write(save::ending, true);
    save::flush();
    kiln::Engine& engine = kiln::Engine::get();
    // This has to come before TitleScene::createScene(), which runs as an argument of the next
    // call. In the other order, listeners registered while the title is built would be removed as
    // well.
    engine.events().removeAllListeners();
    engine.director().replaceScene(TitleScene::createScene(), kFadeOutSeconds);
}
