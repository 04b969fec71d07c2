// The scene the `rimefold` program shows: the game's interface scene over the
// player's data folder, or the interface gallery with --gallery.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/rimefold/program_options.h"
#include "engine/input.h"

namespace Rimefold {

class Scene;

// Called once, before the first frame, with the resource folder already chosen.
// `inject` queues input for the next frame (the autoplay bot's fingers).
// --data-dir when given, else the platform's folder for the player's data.
std::filesystem::path ProgramDataFolder(const ProgramOptions& options);

void BuildProgramScene(Scene& scene, const ProgramOptions& options, std::function<void(const InputEvent&)> inject);

class InterfaceSceneBuilder;

// The same a part per BuildNext() (the configuration, the player's store, then the
// interface scene's parts), for a browser page that must not be frozen for the whole;
// true once the scene is whole. No frame may run before then.
class ProgramSceneBuilder {
public:
    ProgramSceneBuilder(Scene& scene, ProgramOptions options, std::function<void(const InputEvent&)> inject);
    ~ProgramSceneBuilder();
    ProgramSceneBuilder(const ProgramSceneBuilder&) = delete;
    ProgramSceneBuilder& operator=(const ProgramSceneBuilder&) = delete;
    bool BuildNext();

private:
    enum class Part { Config, Store, Interface, Done };

    Scene& scene_;
    ProgramOptions options_;
    std::function<void(const InputEvent&)> inject_;
    std::unique_ptr<InterfaceSceneBuilder> interface_;
    Part part_ = Part::Config;
};

}  // namespace Rimefold
