// A real engine on the headless backend with the board, tray and burst laid out
// on a 1080 x 1920 canvas at round numbers: the grid is 800 units wide (cells of
// 100), centred 360 above the screen centre; the tray's three 300-unit slots sit
// 500 below it. Sounds and vibrations are captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/haptic_strength.h"
#include "ui/sfx.h"
#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "core/piece_state.h"
#include "core/session.h"
#include "core/session_state.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "ui/tween_runner.h"
#include "ui/ui_feedback.h"
#include "views/board_view.h"
#include "views/piece_view.h"
#include "views/tray_view.h"
#include "views/ui_burst.h"

namespace Rimefold {

// Each name gives its own in-memory sprite, so tests need no picture files and can tell sprites
// apart by pointer.
inline const Sprite* TestSprite(const std::string& name) {
    return Resources::SpriteFromSvg("test/" + name, "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
}

// A skin whose seven block pictures are distinct sprites made in memory.
inline BlockSkin TestSkin() {
    BlockSkin skin;
    for (int tone = 0; tone < 7; ++tone) {
        const std::string name = "test/block_" + std::to_string(tone);
        // Called for its effect of registering the picture; the result is not used. The sprite is
        // registered as "art/test/block_0" while the skin stores "test/block_0.svg", so a change
        // to one form has to be matched in the other.
        Resources::SpriteFromSvg("art/" + name, "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
        skin.blocks[static_cast<size_t>(tone)] = name + ".svg";
    }
    return skin;
}

// A Classic session on `layout` with exactly these pieces in the tray (empty id: empty slot).
inline std::unique_ptr<Core::Session> SessionWith(std::string layout, const std::vector<std::string>& shapes,
                                                  int tone = 2) {
    Core::SessionState s;
    s.layout = std::move(layout);
    // A fixed generator state, so that sessions built from the same arguments start out alike.
    s.rng = "123456789";
    for (const std::string& id : shapes) {
        if (id.empty()) {
            // An empty slot is stored rather than skipped, which keeps the later pieces in place:
            // {"dot-0", "", "cube-0"} leaves the cube in slot 2.
            s.tray.push_back(std::nullopt);
        } else {
            s.tray.push_back(Core::PieceState{id, tone});
        }
    }
    return Core::Session::FromState(s, nullptr, nullptr, nullptr);
}

// Base for tests that need board, tray and burst together. The app is declared before the session
// and the recorded lists, so it is destroyed after them. The node pointers are plain views into
// the scene and own nothing.
class ViewsTest : public ::testing::Test {
protected:
    static constexpr float CellSize = 100.0f;
    // The canvas centre is (540, 960): 360 above it is 1320, and 500 below it is 460. These
    // constants must follow the offsets in BuildBoard and BuildTray.
    static constexpr Vec2 BoardCentre{540.0f, 1320.0f};
    static constexpr Vec2 TrayCentre{540.0f, 460.0f};

    ViewsTest() {
        Random::Seed(7);
        GameConfig config;
        config.skins = {TestSkin()};
        // The skin is in place before any view is created or drawn.
        GameConfig::Use(config);
        UIFeedback::Install([this](Sfx s, float pitch, float volume) { sounds.push_back({s, pitch, volume}); },
                            [this](HapticStrength h) { vibrations.push_back(h); });
        canvas = app.GetScene().CreateCanvas("UI");
        BuildBoard();
        // Comes after BuildBoard, since the tray stores the board pointer made there.
        BuildTray();
        Node* burstNode = canvas->AddChild("Burst");
        burstNode->StretchToParent();
        burst = burstNode->AddComponent<UIBurst>();
        burst->sparkleSprite = TestSprite("sparkle");
        board->burst = burst;
        app.Step();
    }
    ~ViewsTest() override {
        // The installed handlers capture this fixture, so they are replaced with empty ones before
        // its members go away. Tweens and config are reset here too, so the next test starts from
        // defaults.
        UIFeedback::Install({}, {});
        TweenRunner::Shutdown();
        GameConfig::Use(GameConfig{});
    }

    void BuildBoard() {
        Node* root = canvas->AddChild("Board");
        root->SetSizeDelta({840.0f, 840.0f});
        root->SetAnchoredPosition({0.0f, 360.0f});
        root->AddComponent<Image>();
        board = root->AddComponent<BoardView>();
        Node* grid = root->AddChild("Grid");
        grid->SetSizeDelta({800.0f, 800.0f});
        // Same size and centre as the grid, so a position means the same place in both.
        Node* fx = root->AddChild("Fx");
        fx->SetSizeDelta({800.0f, 800.0f});
        board->grid = grid;
        board->fxLayer = fx;
        board->cellSprite = TestSprite("cell");
        board->glowSprite = TestSprite("glow");
        board->gemSprites = {TestSprite("gem1"), TestSprite("gem2"), TestSprite("gem3")};
        board->iceSprite = TestSprite("ice");
        board->thickIceSprite = TestSprite("thick");
        board->cracksSprite = TestSprite("cracks");
        board->flakeSprite = TestSprite("flake");
        board->bloomSprite = TestSprite("bloom");
        board->shardSprite = TestSprite("shard");
    }

    // The default width gives three slots of 300. Tests that want other slots resize the tray node
    // afterwards.
    void BuildTray(float width = 900.0f) {
        trayNode = canvas->AddChild("Tray");
        trayNode->SetSizeDelta({width, 300.0f});
        trayNode->SetAnchoredPosition({0.0f, -500.0f});
        trayNode->AddComponent<Image>()->color.a = 0.0f;
        Node* drag = canvas->AddChild("DragLayer");
        drag->StretchToParent();
        tray = trayNode->AddComponent<TrayView>();
        tray->board = board;
        tray->dragLayer = drag;
        for (int i = 0; i < 3; ++i) {
            Node* slot = trayNode->AddChild("Slot" + std::to_string(i));
            const float left = static_cast<float>(i) / 3.0f;
            // Each slot is anchored to a third of the tray and has no size of its own, so it
            // follows the tray's width: 900 gives 300 and 750 gives 250.
            slot->SetAnchors({left, 0.0f}, {left + 1.0f / 3.0f, 1.0f});
            slot->SetSizeDelta({});
            tray->slots[static_cast<size_t>(i)] = slot;
            tray->pieces[static_cast<size_t>(i)] = slot->AddChild("Piece")->AddComponent<PieceView>();
        }
    }

    // Binds a session to board and tray and draws both.
    void Play(std::unique_ptr<Core::Session> s) {
        ASSERT_NE(s, nullptr);
        // Taking over the new session destroys the one before it, so board and tray are pointed at
        // the new one before a frame runs.
        session = std::move(s);
        board->Render(session->Board());
        tray->Bind(session.get());
        // Without animation the pieces are at rest in their slots at once, ready to be pressed or
        // measured.
        tray->Refresh(false);
        app.Step();
    }

    static Vec2 CellScreen(int row, int col) {
        // The middle of eight columns lies at 3.5, between columns 3 and 4. Cell (0, 0) comes out
        // at (190, 1670) and cell (4, 2) at (390, 1270); y falls as the row number grows.
        return {BoardCentre.x + (static_cast<float>(col) - 3.5f) * CellSize,
                BoardCentre.y + (3.5f - static_cast<float>(row)) * CellSize};
    }
    int SoundCount(Sfx s) const {
        int n = 0;
        for (const auto& played : sounds) n += played.sfx == s ? 1 : 0;
        return n;
    }

    struct Played {
        Sfx sfx;
        float pitch;
        float volume;
    };

    HeadlessApp app{1080, 1920};
    Node* canvas = nullptr;
    BoardView* board = nullptr;
    Node* trayNode = nullptr;
    TrayView* tray = nullptr;
    UIBurst* burst = nullptr;
    std::unique_ptr<Core::Session> session;
    std::vector<Played> sounds;
    std::vector<HapticStrength> vibrations;
};

}  // namespace Rimefold
