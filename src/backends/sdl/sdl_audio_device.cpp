/*
 * Opens a stereo float output at the clips' sample rate; SDL's audio thread then calls Pull, which
 * takes the sound from the one main AudioMixer.
 */
#include "backends/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/audio_clip.h"
#include "engine/audio_mixer.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

void Pull(void*, Uint8* stream, int length) {
    // The length is in bytes and a stereo float frame takes 8 of them: 8192 bytes ask for 1024
    // frames.
    AudioMixer::Main().Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / (2 * sizeof(float)));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() : library_(SDL_INIT_AUDIO) {
    if (!library_.Ok()) {
        Log::Warning("[Engine] no audio: the game runs silently");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = Pull;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);  // SDL converts if the device differs
    if (device_ == 0) {
        Log::Warning(std::string("[Engine] no audio device (") + SDL_GetError() + "): the game runs silently");
        return;
    }
    // A device opens paused; Pull is first called after this.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

}  // namespace Rimefold
