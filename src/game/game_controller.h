// GameController: the start-up object of the interface scene.
//
// On creation it asks for 60 frames a second, turns multi-touch off, loads the
// player record and applies its language (picking the device's on a first
// start). Its start routine then shows the loading screen for at least
// minLoadingSeconds of real time and moves on to the home screen. For the rest
// of the run it writes coalesced record changes after every frame and saves
// when the application is paused or quits.
//
// The preference store must be installed (SaveManager::UseStore) before the
// scene's first frame; the scene sets `ui` before then too.
#pragma once

#include "engine/behaviour.h"

namespace Rimefold {

class AdsManager;
class LoadingScreen;
class UIManager;

class GameController : public Behaviour {
public:
    UIManager* ui = nullptr;
    AdsManager* ads = nullptr;  // null: no ads start
    float minLoadingSeconds = 1.2f;

    // The start routine has shown the home screen.
    bool Started() const { return step_ == Step::Done; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnPause() override;
    void OnQuit() override;

private:
    enum class Step { ShowLoading, Loading, Full, Done };

    void StartAds();

    Step step_ = Step::ShowLoading;
    LoadingScreen* loading_ = nullptr;
    float elapsed_ = 0.0f;
    bool toldWriteFailing_ = false;  // the player heard this run that progress cannot be saved
};

}  // namespace Rimefold
