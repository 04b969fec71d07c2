// One frame of a busy scene at 1080 × 1920: 500 images, 60 labels and 200
// particles that move every frame, plus a tween hook that pulses 100 images.
// Reports the median update (input, moments, tween step, layout) and, apart,
// the software draw; counts heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/headless/headless_app.h"
#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "support/allocation_counter.h"

namespace Rimefold {
namespace {

class Particle : public Behaviour {
public:
    Vec2 velocity;
    float spin = 0;
    void OnUpdate() override {
        Node* n = GetNode();
        const float dt = Time::DeltaTime();
        velocity.y -= 900.0f * dt;
        Vec2 p = n->AnchoredPosition() + velocity * dt;
        if (p.y < -960) {
            p.y = 960;
            velocity.y = 0;
        }
        n->SetAnchoredPosition(p);
        n->SetRotation(n->Rotation() + spin * dt);
    }
};

struct BusyScene {
    BusyScene(bool draw) : app(1080, 1920) {
        if (draw) app.Backend().EnableDrawing();
        Random::Seed(7);
        const Sprite* block = Resources::SpriteFromSvg(
            "Bench/block", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                           "<rect x='4' y='4' width='92' height='92' rx='18' fill='#3e7ef2'/></svg>");
        Node* ui = app.GetScene().CreateCanvas("UI");
        Node* grid = ui->AddChild("Grid");
        grid->StretchToParent();
        for (int i = 0; i < 500; ++i) {
            Node* n = grid->AddChild("Cell");
            const int column = i % 20;
            const int row = i / 20;
            const Vec2 corner{static_cast<float>(column) / 20.0f, static_cast<float>(row) / 25.0f};
            n->SetAnchors(corner, corner);
            n->SetPivot({0, 0});
            n->SetSizeDelta({50, 70});
            n->AddComponent<Image>()->sprite = block;
            if (i % 5 == 0) pulsing.push_back(n);
        }
        for (int i = 0; i < 60; ++i) {
            Node* n = ui->AddChild("Label");
            n->SetAnchoredPosition({Random::Range(-400.0f, 400.0f), Random::Range(-900.0f, 900.0f)});
            n->SetSizeDelta({300, 60});
            Label* label = n->AddComponent<Label>();
            label->text = "Score " + std::to_string(i * 137);
            label->fontSize = 40;
        }
        Node* fx = ui->AddChild("Fx");
        fx->StretchToParent();
        for (int i = 0; i < 200; ++i) {
            Node* n = fx->AddChild("Particle");
            n->SetSizeDelta({30, 30});
            n->AddComponent<Image>()->sprite = block;
            auto* p = n->AddComponent<Particle>();
            p->velocity = {Random::Range(-380.0f, 380.0f), Random::Range(0.0f, 380.0f)};
            p->spin = Random::Range(-180.0f, 180.0f);
        }
        // Stands in for the tween runner: a hundred scale pulses stepped after the updates.
        app.GetEngine().SetTweenStep([this] {
            const float k = static_cast<float>(std::sin(Time::UnscaledTimeSinceStart() * 9.0));
            for (Node* n : pulsing) n->SetLocalScale(1.0f + 0.06f * k);
        });
        // Wake, lay out, fill caches: a whole pulse (0.7 s), since a picture's size is
        // made once the pulse has held it for a few frames.
        app.Step(HeadlessApp::FrameSeconds, 45);
    }
    HeadlessApp app;
    std::vector<Node*> pulsing;
};

void MeasureFrames(benchmark::State& state, bool draw) {
    BusyScene scene(draw);
    long long frames = 0;
    const int64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        scene.app.GetEngine().Frame(HeadlessApp::FrameSeconds);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
}

void BM_FrameUpdate(benchmark::State& state) { MeasureFrames(state, false); }
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FrameUpdateAndSoftwareDraw(benchmark::State& state) { MeasureFrames(state, true); }
BENCHMARK(BM_FrameUpdateAndSoftwareDraw)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace Rimefold
