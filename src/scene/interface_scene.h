// The one interface scene of the game, built in code: the canvas with its
// scaler and backdrop, the safe area holding the screen and popup manager, a
// layer of screens below a layer of popups, the toast and the input blocker,
// the audio manager, the ads manager with the placeholder ads' overlay (in
// builds that carry it), and the node that carries the start-up object.
//
// Screens, popups and views are created here once, inactive, and live as long
// as the scene; UIManager activates them.
#pragma once

#include <memory>

namespace Rimefold {

class AdPlaceholderView;
class AdsManager;
class BoardClient;
class AudioManager;
class GameController;
class Navigator;
class Node;
class Scene;
class SoundBank;
class UIBurst;
class UIManager;

struct InterfaceScene {
    Node* canvas = nullptr;   // the canvas root, sized to the screen
    Node* safe = nullptr;     // fitted to the safe area; carries the UIManager
    Node* screens = nullptr;  // one full-screen child per screen
    Node* popups = nullptr;   // one full-screen child per popup, drawn above every screen
    Node* startup = nullptr;  // where the start-up object (GameController) lives
    UIManager* ui = nullptr;
    AudioManager* audio = nullptr;
    AdsManager* ads = nullptr;
    BoardClient* board = nullptr;                // null without a configured board address
    AdPlaceholderView* adPlaceholder = nullptr;  // null in builds without placeholder ads
    Navigator* nav = nullptr;  // fill its entries where a screen or popup leads out of this layer
};

// Builds the whole scene into `scene` before its first frame. `sounds` feeds
// the audio manager (null: silent, as in most tests). The player record need
// not be loaded yet: everything that reads it does so when shown. Installs
// the audio manager and the haptics as the interface's feedback.
InterfaceScene BuildInterfaceScene(Scene& scene, std::unique_ptr<SoundBank> sounds);

// The same scene a part at a time, for a start that must not hold its thread for
// long (a browser page): each BuildNext() adds the next part of it; no frame may run
// before the last. True once the scene is whole.
class InterfaceSceneBuilder {
public:
    InterfaceSceneBuilder(Scene& scene, std::unique_ptr<SoundBank> sounds);
    bool BuildNext();
    // Complete once BuildNext() has returned true.
    const InterfaceScene& Result() const { return s_; }

private:
    Scene& scene_;
    std::unique_ptr<SoundBank> sounds_;
    InterfaceScene s_;
    GameController* controller_ = nullptr;
    UIBurst* burst_ = nullptr;
    int part_ = 0;
};

}  // namespace Rimefold
