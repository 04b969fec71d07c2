/*
 * Turns the parsed options into helper components, each on a root node of its own. The two openers
 * check every frame whether the home screen is current, act once through the game screen and then
 * stay idle. Autoplay is instead handed the screens, the button and the input queue it needs.
 */
#include "app/rimefold/game_options.h"

#include <string>
#include <utility>

#include "app/rimefold/program_options.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "game/autoplay.h"
#include "game/game_screen.h"
#include "game/shared_games.h"
#include "scene/interface_scene.h"
#include "screens/home_screen.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

// Opens one level the first time the home screen is current.
class LevelOpener : public Behaviour {
public:
    int level = 0;
    UIManager* ui = nullptr;

    void OnUpdate() override {
        // The cast also gives null while no screen is current, so start-up simply counts as
        // waiting.
        if (done_ || dynamic_cast<HomeScreen*>(ui->Current()) == nullptr) return;
        done_ = true;
        ui->Screen<GameScreen>()->PlayLevel(level);
    }

private:
    bool done_ = false;
};

// Replays a game code (or starts its deal) the first time the home screen is current.
class CodeOpener : public Behaviour {
public:
    std::string code;
    UIManager* ui = nullptr;

    void OnUpdate() override {
        if (done_ || dynamic_cast<HomeScreen*>(ui->Current()) == nullptr) return;
        // Set before the start, so returning to the home screen later doesn't replay the code.
        done_ = true;
        SharedGames::Start(*ui->Screen<GameScreen>(), code);
    }

private:
    bool done_ = false;
};

}  // namespace

void AddGameOptions(InterfaceScene& scene, const ProgramOptions& options,
                    std::function<void(const InputEvent&)> inject) {
    Scene* engineScene = scene.startup->GetScene();
    if (options.level > 0) {
        auto* opener = engineScene->CreateRoot("LevelOpener")->AddComponent<LevelOpener>();
        opener->level = options.level;
        opener->ui = scene.ui;
    }
    if (!options.replayCode.empty()) {
        auto* opener = engineScene->CreateRoot("CodeOpener")->AddComponent<CodeOpener>();
        opener->code = options.replayCode;
        opener->ui = scene.ui;
    }
    if (options.autoplay) {
        auto* bot = engineScene->CreateRoot("Autoplay")->AddComponent<Autoplay>();
        // Moved and not copied, as nothing else here uses it; without autoplay it may be empty.
        bot->send = std::move(inject);
        bot->ui = scene.ui;
        bot->game = scene.ui->Screen<GameScreen>();
        bot->classicButton = scene.ui->Screen<HomeScreen>()->classicButton->GetNode();
        bot->ads = scene.adPlaceholder;
    }
}

}  // namespace Rimefold
