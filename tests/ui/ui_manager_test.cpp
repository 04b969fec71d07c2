/*
 * Plays through screens, popups, the toast and the back key of UIManager in a headless scene, with
 * simulated taps and key presses. SetUp builds the tree by hand, enters screens and popups in the
 * manager's lists and runs one frame, after which everything is hidden and no screen is current.
 * The tests then show, open and close things and check the open stack and the nodes. Logical state
 * changes at once while nodes follow after their fades, so many checks need a Run before them.
 */
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/button.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "loc/loc.h"
#include "loc/table_source.h"
#include "ui/confirm_popup.h"
#include "ui/toast.h"
#include "ui_test_scene.h"

namespace Rimefold {
namespace {

// Counts the show and hide calls, so that tests can tell a real switch from a repeated Show, and
// answers the back key with a value the test picks.
class TestScreen : public UIScreen {
public:
    bool handlesBack = false;
    int shown = 0;
    int hidden = 0;
    void OnShow() override { ++shown; }
    void OnHide() override { ++hidden; }
    bool OnBack() override { return handlesBack; }
};
// The manager looks screens and popups up by type, so each one needs a class of its own even if it
// adds nothing.
class HomeTestScreen : public TestScreen {};
class MapTestScreen : public TestScreen {};

class FirstPopup : public UIPopup {};
class SecondPopup : public UIPopup {};
class NeverRegisteredPopup : public UIPopup {};

Button* AddButton(Node* parent, const char* name) {
    Node* node = parent->AddChild(name);
    node->SetSize({300, 120});
    node->AddComponent<Image>();
    return node->AddComponent<Button>();
}

class UIManagerTest : public UISceneTest {
protected:
    void SetUp() override {
        Loc::SetTableSource(TableFromText(
            "key,en\nquit_title,Quit Rimefold?\nquit_message,See you soon\nquit,Quit\ncancel,Cancel\n"));

        Node* root = FullScreenChild(canvas_, "UI");
        manager = root->AddComponent<UIManager>();
        home = MakeScreen<HomeTestScreen>(root, "Home");
        map = MakeScreen<MapTestScreen>(root, "Map");
        first = MakePopup<FirstPopup>(root, "First");
        second = MakePopup<SecondPopup>(root, "Second");
        // Has to be the last popup registered: MissingConfirmationMakesBackDoNothing removes it
        // with pop_back.
        confirm = MakePopup<ConfirmPopup>(root, "Confirm");
        confirm->titleLabel = confirm->panel->AddChild("Title")->AddComponent<Label>();
        confirm->okButton = AddButton(confirm->panel, "Ok");
        // The buttons are 300 wide, so centres 400 apart leave a gap of 100 and a tap on one can't
        // hit the other.
        confirm->okButton->GetNode()->SetAnchoredPosition({-200, -200});
        confirm->cancelButton = AddButton(confirm->panel, "Cancel");
        confirm->cancelButton->GetNode()->SetAnchoredPosition({200, -200});

        Node* toastHolder = FullScreenChild(root, "ToastHolder");
        toast = toastHolder->AddComponent<Toast>();
        toast->box = toastHolder->AddChild("Box");
        toast->label = toast->box->AddComponent<Label>();
        manager->toast = toast;

        // Added after the screens, the popups and the toast, which makes it the last sibling and
        // puts it above them.
        manager->inputBlocker = FullScreenChild(root, "Blocker");
        // Fully transparent, so it covers the screen without hiding it.
        manager->inputBlocker->AddComponent<Image>()->color = {0, 0, 0, 0};
        // The manager was added while its lists were still empty. They have to be filled before
        // this frame, in which it hides what is registered.
        Frame();
        ASSERT_EQ(UIManager::Instance(), manager);
    }
    // Texts are global, so an empty table replaces the ones from SetUp.
    void TearDown() override { Loc::SetTableSource(TableFromText("key,en\n")); }

    template <typename T>
    T* MakeScreen(Node* root, const char* name) {
        // Registered through the base-class list but returned as T, so tests can reach the members
        // of the concrete type.
        auto* s = FullScreenChild(root, name)->AddComponent<T>();
        manager->screens.push_back(s);
        return s;
    }
    template <typename T>
    T* MakePopup(Node* root, const char* name) {
        Node* node = FullScreenChild(root, name);
        auto* p = node->AddComponent<T>();
        p->backgroundButton = AddButton(node, "Dim");
        // Stretched over the whole popup and created before the panel, so it lies beneath it and
        // gets only the taps that miss the panel.
        p->backgroundButton->GetNode()->StretchToParent();
        Node* panel = node->AddChild("Panel");
        panel->SetSize({800, 600});
        panel->AddComponent<Image>();
        p->panel = panel;
        p->closeButton = AddButton(panel, "Close");
        p->closeButton->GetNode()->SetAnchoredPosition({300, 200});
        manager->popups.push_back(p);
        return p;
    }
    // Ordered from the bottom up: the last entry is the popup on top, the one the back key goes
    // to.
    std::vector<UIPopup*> Stack() const { return manager->OpenStack(); }

    UIManager* manager = nullptr;
    HomeTestScreen* home = nullptr;
    MapTestScreen* map = nullptr;
    FirstPopup* first = nullptr;
    SecondPopup* second = nullptr;
    ConfirmPopup* confirm = nullptr;
    Toast* toast = nullptr;
};

TEST_F(UIManagerTest, CreationHidesEverythingAndNoScreenIsCurrent) {
    for (UIScreen* s : manager->screens) EXPECT_FALSE(s->GetNode()->ActiveSelf());
    for (UIPopup* p : manager->popups) EXPECT_FALSE(p->GetNode()->ActiveSelf());
    EXPECT_FALSE(manager->inputBlocker->ActiveSelf());
    EXPECT_FALSE(toast->box->ActiveSelf());
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(UIManagerTest, BackClosesOnlyTheTopPopup) {
    manager->Show<HomeTestScreen>(true);
    first->Open();
    second->Open();
    PressBack();
    // The closed popup leaves the stack at once. Its node is switched off only after the fade,
    // hence the Run before the next checks.
    EXPECT_EQ(Stack(), std::vector<UIPopup*>{first});
    EXPECT_TRUE(first->IsOpen());
    EXPECT_FALSE(second->IsOpen());
    Run(0.3f);
    EXPECT_FALSE(second->GetNode()->ActiveSelf());
    EXPECT_TRUE(first->GetNode()->ActiveSelf());
}

TEST_F(UIManagerTest, NonClosablePopupSwallowsBackAndBackdropTaps) {
    manager->Show<HomeTestScreen>(true);
    first->closable = false;
    first->Open();
    Run(0.4f);
    PressBack();
    TapAt({40, 40});
    EXPECT_TRUE(first->IsOpen());
    // The key press is used up by the popup. Passed on, it would have reached the screen and
    // brought up the quit question.
    EXPECT_FALSE(manager->IsOpen<ConfirmPopup>());
    // The close button still works: closable concerns only the back key and taps beside the panel.
    Tap(first->closeButton->GetNode());
    EXPECT_FALSE(first->IsOpen());
}

TEST_F(UIManagerTest, BackdropTapClosesAClosablePopup) {
    manager->Show<HomeTestScreen>(true);
    first->Open();
    Run(0.4f);
    TapAt({40, 40});  // outside the panel
    EXPECT_FALSE(first->IsOpen());
}

TEST_F(UIManagerTest, BackIsIgnoredWhileInputIsBlocked) {
    manager->Show<HomeTestScreen>(true);
    // Blocks are counted. After two of them the first release leaves the blocker up and the second
    // takes it down, so independent callers can overlap.
    manager->Block(true);
    manager->Block(true);
    EXPECT_TRUE(manager->inputBlocker->ActiveSelf());
    // Tried first without a popup, where back would ask to quit, and then with one open, where it
    // would close it.
    PressBack();
    EXPECT_FALSE(manager->AnyPopupOpen());
    first->Open();
    PressBack();
    EXPECT_TRUE(first->IsOpen());
    manager->Block(false);
    EXPECT_TRUE(manager->inputBlocker->ActiveSelf());
    manager->Block(false);
    manager->Block(false);  // unpaired release never goes below zero
    EXPECT_EQ(manager->BlockCount(), 0);
    EXPECT_FALSE(manager->inputBlocker->ActiveSelf());
    PressBack();
    EXPECT_FALSE(first->IsOpen());
}

TEST_F(UIManagerTest, ScreenThatHandlesBackGetsNoQuitQuestion) {
    manager->Show<HomeTestScreen>(true);
    home->handlesBack = true;
    PressBack();
    EXPECT_FALSE(manager->AnyPopupOpen());
}

TEST_F(UIManagerTest, UnhandledBackAsksToQuitAndOkQuits) {
    manager->Show<HomeTestScreen>(true);
    // No popup is open and OnBack returns false, so the manager puts the question itself, with the
    // texts of the table from SetUp.
    PressBack();
    ASSERT_TRUE(manager->IsOpen<ConfirmPopup>());
    EXPECT_EQ(confirm->titleLabel->text, "Quit Rimefold?");
    Run(0.4f);
    Tap(confirm->okButton->GetNode());
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_FALSE(confirm->IsOpen());
}

TEST_F(UIManagerTest, CancellingTheQuitQuestionOnlyClosesIt) {
    manager->Show<HomeTestScreen>(true);
    PressBack();
    Run(0.4f);
    Tap(confirm->cancelButton->GetNode());
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_FALSE(manager->AnyPopupOpen());
    EXPECT_EQ(manager->Current(), home);
    PressBack();  // and back on the question itself closes it too
    PressBack();
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_FALSE(manager->AnyPopupOpen());
}

TEST_F(UIManagerTest, ShowingTheCurrentScreenKeepsPopupsAnotherClosesThem) {
    manager->Show<HomeTestScreen>(true);
    first->Open();
    second->Open();
    EXPECT_EQ(manager->Show<HomeTestScreen>(), home);
    EXPECT_EQ(Stack().size(), 2u);
    // Showing the current screen again returns it but doesn't call OnShow a second time.
    EXPECT_EQ(home->shown, 1);

    manager->Show<MapTestScreen>();
    EXPECT_TRUE(Stack().empty());
    // Closed at once, without a fade.
    EXPECT_FALSE(first->GetNode()->ActiveSelf());
    EXPECT_FALSE(second->GetNode()->ActiveSelf());
    EXPECT_EQ(manager->Current(), map);
}

TEST_F(UIManagerTest, ScreenSwitchFadesAndAQuickReturnKeepsTheOldScreen) {
    manager->Show<HomeTestScreen>(true);
    manager->Show<MapTestScreen>();
    // Home counts as hidden and takes no pointers from the moment of the switch, though its node
    // is still fading out.
    EXPECT_FALSE(home->IsVisible());
    EXPECT_FALSE(home->group->blocksPointers);
    EXPECT_FLOAT_EQ(map->group->alpha, 0.0f);
    Run(0.1f);
    manager->Show<HomeTestScreen>();  // back before the fade-out ends
    Run(0.5f);
    // The interrupted fade-out must not switch the node off when its time comes. Without
    // cancelling it, home would vanish although it is the current screen.
    EXPECT_TRUE(home->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(home->group->alpha, 1.0f);
    EXPECT_FALSE(map->GetNode()->ActiveSelf());
    // One switch away from each screen, so one OnHide each, whether or not the fade got to its
    // end.
    EXPECT_EQ(home->hidden, 1);
    EXPECT_EQ(map->hidden, 1);
}

TEST_F(UIManagerTest, PopupReopenedDuringItsFadeOutStaysActive) {
    manager->Show<HomeTestScreen>(true);
    first->Open();
    Run(0.4f);
    first->Close();
    EXPECT_FALSE(first->group->blocksPointers);  // deaf while it fades
    Run(0.1f);
    // Falls into the fade-out, whose end would deactivate the node. Opening has to cancel that and
    // bring alpha and panel scale back to exactly 1 from wherever they stand.
    first->Open();
    Run(0.5f);
    EXPECT_TRUE(first->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(first->group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(first->panel->LocalScale().x, 1.0f);
}

TEST_F(UIManagerTest, ReopeningMovesAPopupToTheTopWithSound) {
    manager->Show<HomeTestScreen>(true);
    first->Open();
    second->Open();
    first->Open();
    // The popup is moved, not entered twice: two entries after three calls to Open, while the
    // sound plays for each call.
    EXPECT_EQ(Stack(), (std::vector<UIPopup*>{second, first}));
    EXPECT_EQ(sounds_, (std::vector<Sfx>{Sfx::Popup, Sfx::Popup, Sfx::Popup}));
    EXPECT_GT(first->GetNode()->SiblingIndex(), second->GetNode()->SiblingIndex());
}

TEST_F(UIManagerTest, ConfirmCallsExactlyOneCallback) {
    // One way of closing the question, with the number of calls expected for each callback.
    // Whatever isn't the OK button counts as a cancel.
    struct Case {
        const char* name;
        std::function<void()> close;
        int ok;
        int cancel;
    };
    const std::vector<Case> cases = {
        {"ok", [this] { Tap(confirm->okButton->GetNode()); }, 1, 0},
        {"cancel", [this] { Tap(confirm->cancelButton->GetNode()); }, 0, 1},
        {"close button", [this] { Tap(confirm->closeButton->GetNode()); }, 0, 1},
        {"back key", [this] { PressBack(); }, 0, 1},
        {"close all", [this] { manager->CloseAllPopups(); }, 0, 1},
    };
    manager->Show<HomeTestScreen>(true);
    for (const Case& c : cases) {
        int ok = 0;
        int cancel = 0;
        confirm->Show("Sure?", "Really", "Yes", "No", [&] { ++ok; }, [&] { ++cancel; });
        Run(0.4f);
        c.close();
        Run(0.4f);
        // The popup is already closed here, so this second close must not call a callback again.
        // The counts are compared only after it.
        confirm->CloseInstant();
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(cancel, c.cancel) << c.name;
    }
}

TEST_F(UIManagerTest, SecondToastReplacesTheFirstAndRestartsTheTimer) {
    manager->ShowToast("first", 2.0f);
    Run(1.5f);
    // The first toast would end at 2.0 s. Replaced at 1.5 s, the second lasts until 3.5 s: still
    // fully visible at 2.5 s, faded out and switched off by 4.0 s.
    manager->ShowToast("second", 2.0f);
    EXPECT_EQ(toast->label->text, "second");
    Run(1.0f);  // past the first toast's end
    EXPECT_TRUE(toast->box->ActiveSelf());
    EXPECT_FLOAT_EQ(toast->group->alpha, 1.0f);
    Run(1.5f);  // the second one's time and its fade
    EXPECT_FALSE(toast->box->ActiveSelf());
}

TEST_F(UIManagerTest, ToastDoesNotTakeTaps) {
    manager->Show<HomeTestScreen>(true);
    first->Open();
    manager->ShowToast("hello");
    Run(0.4f);
    // The toast lies over the open popup, so taps on its box have to pass through to what is
    // beneath.
    EXPECT_FALSE(Group::BlocksPointersAt(toast->box));
}

TEST_F(UIManagerTest, UnregisteredTypesLogAndChangeNothing) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    manager->Show<HomeTestScreen>(true);
    EXPECT_EQ(manager->Get<NeverRegisteredPopup>(), nullptr);
    EXPECT_EQ(manager->Show<TestScreen>(), home);  // a base type finds the first derived screen
    // The sink refers to the local list, so it is removed before the list goes away.
    Log::SetSink({});
    // Only the failed Get is logged. Show with the base class finds home, which is already
    // current, and is no error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[UI] Popup NeverRegisteredPopup is not registered in the UIManager");
}

TEST_F(UIManagerTest, MissingConfirmationMakesBackDoNothing) {
    manager->popups.pop_back();
    // Keeps log lines out of the test output, as only the behaviour matters here: without a
    // ConfirmPopup, back neither opens anything nor quits.
    Log::SetSink([](LogLevel, std::string_view) {});
    manager->Show<HomeTestScreen>(true);
    PressBack();
    Log::SetSink({});
    EXPECT_FALSE(manager->AnyPopupOpen());
    EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
}  // namespace Rimefold
