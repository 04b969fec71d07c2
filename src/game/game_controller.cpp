#include "game/game_controller.h"

#include <exception>
#include <string>

#include "ads/ads_manager.h"
#include "data/save_manager.h"
#include "engine/application.h"
#include "engine/frame_requests.h"
#include "engine/input.h"
#include "engine/time.h"
#include "loc/loc.h"
#include "platform/log.h"
#include "screens/home_screen.h"
#include "screens/loading_screen.h"
#include "ui/tween.h"
#include "ui/ui_manager.h"

namespace Rimefold {

void GameController::OnCreate() {
    Application::SetTargetFrameRate(60);
    Input::SetMultiTouch(false);
    // Must come before Data is read, since the language choice below depends on the loaded record.
    SaveManager::Load();
    PlayerData* data = SaveManager::Data();
    // Stored with the next save of the record, not here.
    if (data->language.empty()) data->language = Loc::FromSystemLanguage();
    Loc::SetLanguage(data->language, false);
}

void GameController::OnUpdate() {
    switch (step_) {
        case Step::ShowLoading:
            if (ui != nullptr) loading_ = ui->Show<LoadingScreen>(true);
            elapsed_ = 0.0f;
            StartAds();
            step_ = Step::Loading;
            [[fallthrough]];
        case Step::Loading:
            FrameRequests::Continue();  // the bar fills, then the home screen comes
            if (elapsed_ < minLoadingSeconds) {
                elapsed_ += Time::UnscaledDeltaTime();
                const float t = minLoadingSeconds > 0.0f ? elapsed_ / minLoadingSeconds : 1.0f;
                if (loading_ != nullptr) loading_->SetProgress(Tween::Evaluate(Ease::OutCubic, t));
                return;
            }
            if (loading_ != nullptr) loading_->SetProgress(1.0f);
            step_ = Step::Full;
            return;
        case Step::Full:
            // Beneath the loading screen's fade: the home screen answers as the minimum ends.
            if (ui != nullptr) ui->Reveal<HomeScreen>();
            step_ = Step::Done;
            return;
        case Step::Done:
            return;
    }
}

void GameController::StartAds() {
    if (ads == nullptr) return;
    // Advertising that fails to start never holds up the game.
    try {
        ads->Initialize();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Ads] Starting advertising threw: ") + e.what());
    } catch (...) {
        Log::Error("[Ads] Starting advertising threw an unknown exception");
    }
}

void GameController::OnLateUpdate() {
    SaveManager::FlushIfDirty();
    FrameRequests::After(SaveManager::SecondsUntilFlush());
    // Once a run is enough: the save store keeps trying on its own, and the player can do nothing but know.
    if (SaveManager::WriteFailing() && !toldWriteFailing_ && ui != nullptr) {
        toldWriteFailing_ = true;
        ui->ShowToast(Loc::Get("save_failing"), 4.0f);
    }
}

void GameController::OnPause() { SaveManager::SaveAndWait(); }

void GameController::OnQuit() { SaveManager::SaveAndWait(); }

}  // namespace Rimefold
