/*
 * Checks the component that writes a translated text into the label on its own node. Waking the
 * scene makes it find the label and show its key; after that it follows Loc's change event while
 * its node is active. The language belongs to Loc and not to the scene, so the fixture sets table
 * and language before it builds the nodes.
 */
#include "loc/localized_text.h"

#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "loc/loc.h"
#include "loc_fixture.h"

namespace Rimefold {
namespace {

class LocalizedTextTest : public LocTest {
protected:
    void SetUp() override {
        LocTest::SetUp();
        UseTable("key,en,tr\nplay,Play,Oyna\nsettings,Settings,Ayarlar\nenter,Sign in,Giriş\n");
        Loc::SetLanguage("en", false);
        node = scene.CreateRoot("root")->AddChild("caption");
        label = node->AddComponent<Label>();
        text = node->AddComponent<LocalizedText>();
        // The key must be in place before Wake, which shows it for the first time.
        text->key = "play";
    }

    Scene scene;
    // These three point into the scene, and the fixture does not free them.
    Node* node = nullptr;
    Label* label = nullptr;
    LocalizedText* text = nullptr;
};

TEST_F(LocalizedTextTest, ShowsItsKeyWhenCreated) {
    scene.Wake();
    EXPECT_EQ(text->label, label);
    EXPECT_EQ(label->text, "Play");
}

TEST_F(LocalizedTextTest, UpperCasesWithTheCurrentCulture) {
    text->key = "enter";
    text->upperCase = true;
    scene.Wake();
    EXPECT_EQ(label->text, "SIGN IN");
    Loc::SetLanguage("tr", true);
    // Turkish turns "i" into "İ" with its dot, where the English rules would give "I".
    EXPECT_EQ(label->text, "GİRİŞ");
}

TEST_F(LocalizedTextTest, FollowsLanguageChangesOnlyWhileEnabled) {
    scene.Wake();
    Loc::SetLanguage("tr", true);
    EXPECT_EQ(label->text, "Oyna");

    node->SetActive(false);
    Loc::SetLanguage("en", true);
    EXPECT_EQ(label->text, "Oyna") << "a disabled label does not listen";
    node->SetActive(true);
    EXPECT_EQ(label->text, "Play") << "and catches up when enabled again";

    Loc::SetLanguage("tr", false);
    EXPECT_EQ(label->text, "Play") << "a silent change redraws nothing";
}

TEST_F(LocalizedTextTest, SetKeyShowsTheNewTextAtOnce) {
    scene.Wake();
    text->SetKey("settings");
    EXPECT_EQ(text->Key(), "settings");
    EXPECT_EQ(label->text, "Settings");
    // The marker text would be overwritten if an empty key still refreshed the label.
    label->text = "kept";
    text->SetKey("");
    EXPECT_EQ(label->text, "kept") << "an empty key leaves the label alone";
}

TEST_F(LocTest, LocalizedTextFindsALabelAddedAfterIt) {
    UseTable("key,en\nplay,Play\n");
    Scene scene;
    Node* node = scene.CreateRoot("root");
    auto* text = node->AddComponent<LocalizedText>();
    text->key = "play";
    scene.Wake();
    // Waking without a label leaves the pointer null and does no harm. Refresh looks for the label
    // again, so it finds the one added later.
    EXPECT_EQ(text->label, nullptr);

    Label* label = node->AddComponent<Label>();
    text->Refresh();
    EXPECT_EQ(label->text, "Play");
}

}  // namespace
}  // namespace Rimefold
