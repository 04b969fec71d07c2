/*
 * Drives the settings popup inside a headless game, mostly through taps and elapsed time, and
 * checks what they leave in the player's data, on the screen and in the records of sounds,
 * vibrations, opened links, log lines and clipboard. Config values and the ad provider factory are
 * set before the scene is opened; OpenSettings then goes in through the home screen, so that
 * screen has to be showing. Restart stands between writing a value and reading it again, which
 * separates what was saved from what was only in memory. The fake ad network shares its state with
 * the test through a shared pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/ads_provider.h"
#include "engine/audio_source.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game_fixture.h"
#include "loc/loc.h"
#include "screens/app_info.h"
#include "screens/levels_screen.h"
#include "screens/settings_popup.h"
#include "screens/support_mail.h"
#include "data/save_manager.h"
#include "ui/confirm_popup.h"
#include "ui/toast.h"
#include "ui/toggle_switch.h"

namespace Rimefold {
namespace {

// A network that asks for privacy options until its form has been answered once.
class PrivacyAskingNetwork final : public AdsProvider {
public:
    // Lives outside the network object because the factory gives that object away as a unique_ptr;
    // the test keeps its own shared_ptr and can still read the count afterwards.
    struct State {
        bool required = true;
        int formsShown = 0;
        AdsManager* owner = nullptr;
    };
    explicit PrivacyAskingNetwork(std::shared_ptr<State> s) : s_(std::move(s)) {}

    void Initialize(AdsManager& owner) override { s_->owner = &owner; }
    bool InterstitialReady() const override { return false; }
    bool RewardedReady() const override { return false; }
    // The callbacks here and in ShowRewarded run inside the call itself, so a caller is never left
    // waiting for an ad that cannot come; a rewarded ad reports false, meaning no reward.
    void ShowInterstitial(std::function<void()> closed) override { closed(); }
    void ShowRewarded(std::function<void(bool)> done) override { done(false); }
    void SetBanner(bool) override {}
    float BannerHeight() const override { return 0; }
    bool PrivacyOptionsRequired() const override { return s_->required; }
    void ShowPrivacyOptions(std::function<void()> done) override {
        ++s_->formsShown;
        // Cleared before done() runs, so whatever the callback refreshes already reads
        // PrivacyOptionsRequired() as false.
        s_->required = false;
        done();
    }
    void OnAppResumed() override {}

private:
    std::shared_ptr<State> s_;
};

class SettingsTest : public GameSceneTest {
protected:
    // The factory is static and would outlast the test that set it, giving later tests a privacy
    // row. The destructor also runs after a failed ASSERT, so the reset cannot be skipped.
    ~SettingsTest() override { AdsManager::ProviderFactory = {}; }

    SettingsPopup* Settings() { return scene_.ui->Get<SettingsPopup>(); }
    HomeScreen* Home() { return scene_.ui->Screen<HomeScreen>(); }

    // From the home screen's gear, as a player does; the records start empty after it.
    void OpenSettings() {
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(TapButton(Home()->settingsButton));
        Run(0.4f);
        ASSERT_TRUE(Settings()->IsOpen());
        ClearRecords();
    }
    // Taps by position, so the popup must be open and the switch on screen. Unlike TapButton it
    // reports nothing; a missed tap shows only in the checks that follow.
    void Tap(ToggleSwitch* toggle) {
        TapAt(HeadlessApp::CenterOf(*toggle->GetNode()));
        Run(0.3f);
    }
    const std::vector<std::string>& OpenedUrls() { return app_->Backend().OpenedUrls(); }
};

TEST_F(SettingsTest, OpeningShowsTheStoredSwitchesAtRestWithoutASound) {
    Open();
    Data().sound = false;
    Data().music = true;
    Data().vibration = false;
    Run(0.2f);
    ClearRecords();
    // Opened directly and not through OpenSettings, which would let 0.4 s pass and then clear the
    // records: a knob slide could have finished and a click been wiped before the checks. After a
    // single Step both would still be visible.
    Settings()->Open();
    Step();
    // The values are mixed so that neither an all-on nor an all-off default passes: the knobs must
    // stand at -knobTravel, +knobTravel and -knobTravel.
    const struct {
        ToggleSwitch* toggle;
        bool on;
    } cases[] = {{Settings()->soundToggle, false}, {Settings()->musicToggle, true}, {Settings()->vibrationToggle, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.toggle->IsOn(), c.on);
        // Already at its end: no slide was started.
        EXPECT_FLOAT_EQ(c.toggle->knob->AnchoredPosition().x, c.on ? c.toggle->knobTravel : -c.toggle->knobTravel);
        EXPECT_EQ(c.toggle->track->sprite, c.on ? c.toggle->onSprite : c.toggle->offSprite);
    }
    EXPECT_FALSE(Played(Sfx::Click)) << "setting the switches is silent";
    EXPECT_TRUE(vibrator_->pulses.empty());
}

// Relies on all three switches being on for a new player, as one tap each must leave them false.
// After the restart both the data and the drawn switches are checked, since either could be wrong
// alone.
TEST_F(SettingsTest, EachSwitchSavesAtOnceAndSurvivesARestart) {
    Open();
    OpenSettings();
    Tap(Settings()->soundToggle);
    Tap(Settings()->musicToggle);
    Tap(Settings()->vibrationToggle);
    EXPECT_FALSE(Data().sound);
    EXPECT_FALSE(Data().music);
    EXPECT_FALSE(Data().vibration);

    Restart();
    EXPECT_FALSE(Data().sound);
    EXPECT_FALSE(Data().music);
    EXPECT_FALSE(Data().vibration);
    OpenSettings();
    EXPECT_FALSE(Settings()->soundToggle->IsOn());
    EXPECT_FALSE(Settings()->musicToggle->IsOn());
    EXPECT_FALSE(Settings()->vibrationToggle->IsOn());
}

TEST_F(SettingsTest, SwitchingMusicOffFadesTheTrackOutAndOnBringsItBack) {
    Build();
    // Put in after Build but before the scene is stepped to its start, so the menu track that
    // starts is the harness's own clip, which the check below compares by address.
    harness_.UseSilentMusic();
    ASSERT_TRUE(harness_.StepUntilStarted(200, [this] { Step(); }));
    Run(1.5f);
    // The track may be on either of the two sources, so both are asked. A source that still holds
    // the clip but has stopped does not count as playing.
    const auto playing = [this] {
        for (const AudioSource* s : {scene_.audio->musicA, scene_.audio->musicB}) {
            if (s->IsPlaying() && s->Clip() == &harness_.MenuMusic()) return true;
        }
        return false;
    };
    ASSERT_TRUE(playing());
    OpenSettings();
    Tap(Settings()->musicToggle);
    // Tap has already run 0.3 s, so 0.6 s have passed since the switch was touched, beyond the 0.4
    // s fade.
    Run(0.3f);
    EXPECT_FALSE(playing()) << "faded out within 0.4 s and stopped";
    Tap(Settings()->musicToggle);
    EXPECT_TRUE(playing());
}

TEST_F(SettingsTest, VibrationSampleOnlyWhenSwitchedOn) {
    Open();
    // Set before OpenSettings, which empties the records once the popup is open; the pulse found
    // below can then come only from the switch. Comparing the whole list also fails on a second
    // pulse.
    Data().vibration = false;
    OpenSettings();
    Tap(Settings()->vibrationToggle);
    EXPECT_TRUE(Data().vibration);
    EXPECT_EQ(Vibrations(), std::vector<HapticStrength>{HapticStrength::Medium}) << "one sample of what was switched on";

    ClearRecords();
    Tap(Settings()->vibrationToggle);
    EXPECT_FALSE(Data().vibration);
    EXPECT_TRUE(vibrator_->pulses.empty()) << "switching off is still";
    ClearRecords();
    Tap(Settings()->soundToggle);
    EXPECT_TRUE(vibrator_->pulses.empty()) << "vibration stays off for the other switches";
}

TEST_F(SettingsTest, TenLanguagePressesComeBackToTheFirstSavingEachAndRedrawingWhatIsOpen) {
    Open();
    Data().bestScore = 1234567;
    Loc::SetLanguage("en", true);
    OpenSettings();
    // Fetched once, before the first press: this same label has to change its text in place,
    // without the popup being reopened.
    const Label* title = Settings()->panel->Find("Title/Text")->GetComponent<Label>();
    std::vector<std::string> names;
    for (int press = 1; press <= 10; ++press) {
        TapButton(Settings()->languageButton);
        Step();
        const std::string code = Loc::Language();
        SCOPED_TRACE(code);
        names.push_back(Settings()->languageLabel->text);
        // This reads the data in memory; the same check after SaveManager::Load() reads what was
        // written to storage.
        EXPECT_EQ(Data().language, code);
        EXPECT_EQ(title->text, Loc::Get("settings"));
        EXPECT_EQ(Home()->classicLabel->text, Loc::Get("classic")) << "the screen behind redraws at once";
        EXPECT_EQ(Home()->bestLabel->text, Loc::Number(1234567));
        // What a restart would read back.
        SaveManager::Load();
        EXPECT_EQ(Data().language, code) << "saved at once";
    }
    EXPECT_EQ(Loc::Language(), "en");
    const std::vector<std::string> expected = {"Nederlands", "Français", "Deutsch", "Bahasa Indonesia", "Italiano",
                                               "Português",  "Русский",  "Español", "Türkçe",           "English"};
    EXPECT_EQ(names, expected) << "each language named in itself";
}

TEST_F(SettingsTest, TheChosenLanguageReachesTheMapAndSurvivesARestart) {
    Open();
    Loc::SetLanguage("en", true);
    // Kept for the EXPECT_NE further down. Comparing the label with Loc::Get alone would also pass
    // if French had no text of its own and both sides gave the English one.
    const std::string english = Loc::Get("chapter_1");
    OpenSettings();
    TapButton(Settings()->languageButton);  // Nederlands
    TapButton(Settings()->languageButton);  // Français
    Step();
    ASSERT_EQ(Loc::Language(), "fr");
    // The levels button belongs to the home screen behind the popup, so the popup is closed and
    // given time to go before the tap.
    Settings()->Close();
    Run(0.4f);
    ASSERT_TRUE(TapButton(Home()->levelsButton));
    Run(1.0f);
    auto* map = scene_.ui->Screen<LevelsScreen>();
    ASSERT_EQ(scene_.ui->Current(), map);
    EXPECT_EQ(map->chapterLabel->text, Loc::Get("chapter_1"));
    EXPECT_NE(map->chapterLabel->text, english);

    Restart();
    EXPECT_EQ(Loc::Language(), "fr");
    OpenSettings();
    EXPECT_EQ(Settings()->languageLabel->text, "Français");
}

// No step runs between SetLanguage and the check, so the label must be redrawn within that call.
TEST_F(SettingsTest, NumbersFollowTheLanguagesGrouping) {
    Open();
    Data().bestScore = 1234567;
    Loc::SetLanguage("en", true);
    EXPECT_EQ(Home()->bestLabel->text, "1,234,567");
    Loc::SetLanguage("de", true);
    EXPECT_EQ(Home()->bestLabel->text, "1.234.567");
}

TEST_F(SettingsTest, WithoutAnAdNetworkThePrivacyRowIsHiddenAndThePanelShorterByIt) {
    Open();
    OpenSettings();
    SettingsPopup* s = Settings();
    EXPECT_FALSE(s->privacyOptionsButton->GetNode()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(s->privacyRowHeight, 132.0f);
    ASSERT_GT(s->fullHeight, 0.0f);
    EXPECT_FLOAT_EQ(s->panel->Size().y, s->fullHeight - 132.0f);
    const float width = s->panel->Size().x;

    // Opens the popup a second time on the same object. Taking the row off the current height
    // instead of fullHeight would now give fullHeight - 264.
    s->Close();
    Run(0.5f);
    OpenSettings();
    EXPECT_FLOAT_EQ(s->panel->Size().y, s->fullHeight - 132.0f) << "measured once, never shrunk twice";
    EXPECT_FLOAT_EQ(s->panel->Size().x, width);
    // The rows on either side of the hidden one close up: no overlap, no hole.
    const float nextTop = HeadlessApp::CenterOf(*s->transferCopyButton->GetNode()).y;
    // Both values are button centres, not edges, and the limit of 200 applies to the distance
    // between them.
    const float howToBottom = HeadlessApp::CenterOf(*s->howToButton->GetNode()).y;
    EXPECT_LT(std::abs(nextTop - howToBottom), 200.0f);
}

TEST_F(SettingsTest, ANetworkThatAsksForPrivacyOptionsGetsTheRowAndTheFullPanel) {
    auto network = std::make_shared<PrivacyAskingNetwork::State>();
    // In place before Open, and holding the same State as the test, so formsShown counts the forms
    // this very provider showed.
    AdsManager::ProviderFactory = [network] { return std::make_unique<PrivacyAskingNetwork>(network); };
    Open();
    OpenSettings();
    SettingsPopup* s = Settings();
    EXPECT_TRUE(s->privacyOptionsButton->GetNode()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(s->panel->Size().y, s->fullHeight);

    ASSERT_TRUE(TapButton(s->privacyOptionsButton));
    Run(0.2f);
    EXPECT_EQ(network->formsShown, 1);
    // With the popup still open, the missing row below is due to its own active flag and not to a
    // closed parent.
    EXPECT_TRUE(s->IsOpen());
    // Answered: the network no longer asks, and the row goes at once.
    EXPECT_FALSE(s->privacyOptionsButton->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(s->panel->Size().y, s->fullHeight - s->privacyRowHeight);
}

TEST_F(SettingsTest, LinksOpenTheConfiguredPagesAndTheSupportMail) {
    config_.androidStoreUrl = "https://store.example/rimefold";
    config_.privacyPolicyUrl = "https://rimefold.example/privacy";
    config_.termsUrl = "https://rimefold.example/terms";
    config_.supportEmail = "help@rimefold.example";
    Open();
    OpenSettings();
    // The taps follow the order of the expected list, and the whole list is compared, so a link
    // opened twice or out of turn fails too.
    for (Button* b : {Settings()->rateButton, Settings()->policyButton, Settings()->termsButton,
                      Settings()->supportButton}) {
        ASSERT_TRUE(TapButton(b)) << b->GetNode()->Path();
        Step();
    }
    // Only the separating spaces are written as %20; the product name and version go in as they
    // are, so this holds while neither contains a character that needs encoding.
    const std::string subject = AppInfo::ProductName() + "%20" + AppInfo::Version() + "%20support";
    const std::vector<std::string> expected = {"https://store.example/rimefold", "https://rimefold.example/privacy",
                                               "https://rimefold.example/terms",
                                               "mailto:help@rimefold.example?subject=" + subject};
    EXPECT_EQ(OpenedUrls(), expected);
    EXPECT_EQ(SupportMail::Url("save reset"),
              "mailto:help@rimefold.example?subject=" + subject + "%20-%20save%20reset");
    EXPECT_TRUE(Settings()->IsOpen()) << "the popup stays for the next choice";
}

TEST_F(SettingsTest, AnAddressTheEngineRefusesOpensNothingAndIsLogged) {
    config_.termsUrl = "javascript:alert(1)";
    // With an empty address the warning ends right after the colon and space, which the second
    // Logged check spells out.
    config_.privacyPolicyUrl = "";
    Open();
    OpenSettings();
    TapButton(Settings()->termsButton);
    TapButton(Settings()->policyButton);
    Step();
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_TRUE(Logged(LogLevel::Warning, "[UI] Could not open the terms: javascript:alert(1)"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "[UI] Could not open the privacy policy: "));
    EXPECT_TRUE(Settings()->IsOpen());
}

TEST_F(SettingsTest, ATransferCodeCopiedHereLoadsWholeOnAnotherDeviceAfterAYes) {
    Open();
    Data().coins = 4321;
    Data().stars = {3, 3, 2};
    Data().ownedSkins.push_back("ember");
    Data().language = "de";
    OpenSettings();
    ASSERT_TRUE(TapButton(Settings()->transferCopyButton));
    Run(0.2f);
    const std::string code = app_->Backend().ClipboardText();
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    ASSERT_EQ(code.rfind("RIMEFOLD-1-", 0), 0u) << code;
    EXPECT_EQ(scene_.ui->toast->label->text, Loc::Get("transfer_copied"));

    // The other device: a new player, the code pasted as a mail program breaks it.
    Restart();
    SaveManager::ResetAll();
    Loc::SetLanguage("en", true);
    OpenSettings();
    // A line break goes in after 40 characters, so the reader has to ignore white space inside the
    // code. A code shorter than 40 would make substr(40) throw.
    app_->Backend().SetClipboardText(code.substr(0, 40) + "\n" + code.substr(40));
    ASSERT_TRUE(TapButton(Settings()->transferPasteButton));
    Run(0.4f);
    auto* confirm = scene_.ui->Get<ConfirmPopup>();
    ASSERT_TRUE(confirm->IsOpen());
    EXPECT_EQ(confirm->messageLabel->text, Loc::Format("transfer_confirm", Loc::Number(4321), 4));
    // 300 is what the record holds after ResetAll; the 4321 from the code may appear only in the
    // question until OK is tapped.
    EXPECT_EQ(Data().coins, 300) << "nothing changes before the yes";
    ASSERT_TRUE(TapButton(confirm->okButton));
    Run(0.4f);
    EXPECT_EQ(Data().coins, 4321);
    EXPECT_EQ(Data().stars, (std::vector<int32_t>{3, 3, 2}));
    EXPECT_EQ(Loc::Language(), "de");
    // Loc::Get answers in German by now, so the toast has to be in the language the code brought,
    // not in the English it was pasted under.
    EXPECT_EQ(scene_.ui->toast->label->text, Loc::Get("transfer_done"));
    Restart();
    EXPECT_EQ(Data().coins, 4321) << "saved";
}

TEST_F(SettingsTest, APastedTextThatIsNotAWholeCodeOfThisBuildChangesNothingAndSaysWhy) {
    Open();
    Data().coins = 4321;
    const std::string code = SaveManager::WriteTransferCode();
    // Writes the same record under a second secret, so the two codes differ by the secret alone;
    // pasting this one must be reported as another build's code and not as damage.
    SaveManager::UseSecret("another-build-secret", "another");
    const std::string otherBuild = SaveManager::WriteTransferCode();
    SaveManager::UseSecret("", "");
    std::string changed = code;
    // An 'A' becomes 'B' and anything else becomes 'A', so exactly one character is sure to differ
    // while the length stays the same.
    changed[code.size() / 2] = changed[code.size() / 2] == 'A' ? 'B' : 'A';
    // The codes above were written with 4321 coins. With 77 in the record, a code that was wrongly
    // accepted would show at once.
    Data().coins = 77;
    const struct {
        std::string pasted;
        const char* toast;
    } cases[] = {
        {"", "transfer_empty"},
        {" \n ", "transfer_empty"},
        {"hello there", "transfer_not_a_code"},
        {code.substr(0, code.size() - 30), "transfer_damaged"},
        {changed, "transfer_damaged"},
        {otherBuild, "transfer_other_build"},
    };
    OpenSettings();
    // Settings stays open through all the cases, so each refusal must leave the paste button
    // usable for the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        app_->Backend().SetClipboardText(c.pasted);
        ASSERT_TRUE(TapButton(Settings()->transferPasteButton));
        Run(0.2f);
        EXPECT_EQ(scene_.ui->toast->label->text, Loc::Get(c.toast));
        EXPECT_FALSE(scene_.ui->Get<ConfirmPopup>()->IsOpen());
        EXPECT_EQ(Data().coins, 77);
    }
}

TEST_F(SettingsTest, VersionNamesTheProductAndItsVersion) {
    Open();
    OpenSettings();
    // The name is spelled out while the version is read from AppInfo, so a new version needs no
    // change here but a new product name does.
    EXPECT_EQ(Settings()->versionLabel->text, "Rimefold v" + AppInfo::Version());
}

}  // namespace
}  // namespace Rimefold
