// AudioManager: plays all sound of the game: two music tracks that cross-fade on
// two alternating looping sources, and named effects on a ring of 12 voices.
//
// One manager lives on one node of the scene; a second one destroys its own node
// when it is created. Any part of the game plays through the static operations,
// which do nothing while there is no manager. Effects are silent while the
// player's sound setting is off, music while the music setting is off. Fades and
// the duck are tweens on unscaled time. Main thread only.
//
// Start-up, once the manager is on its node:
//   manager->UseSoundBank(std::make_unique<SoundBank>());   // synthesis starts now
//   UIFeedback::Install(&AudioManager::Play, &Haptics::Play);
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "audio/music_track.h"
#include "ui/sfx.h"
#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/behaviour.h"

namespace Rimefold {

class SoundBank;

class AudioManager : public Behaviour {
public:
    AudioManager();
    ~AudioManager() override;

    static constexpr int32_t VoiceCount = 12;
    static constexpr float CrossFadeSeconds = 1.2f;
    static constexpr float FadeOutSeconds = 0.4f;

    // Clips and volumes, set by whoever builds the scene (or by the sound bank);
    // any clip may be missing. The clips are not owned.
    const AudioClip* menuMusic = nullptr;
    const AudioClip* gameMusic = nullptr;
    float musicVolume = 0.4f;  // full music volume
    std::array<const AudioClip*, SfxCount> effects{};  // indexed by Sfx value
    float sfxVolume = 1.0f;    // master volume of effects

    // Made on creation, children of the manager's node.
    AudioSource* musicA = nullptr;
    AudioSource* musicB = nullptr;
    std::array<AudioSource*, VoiceCount> voices{};
    int32_t nextVoice = 0;                     // the voice the next effect takes
    const AudioClip* wantedMusic = nullptr;    // the track that should be playing
    bool usingA = true;                        // musicA is the current music source

    // The live manager, or null.
    static AudioManager* Instance();

    // Plays one effect; callers pass pitch 1 and volume 1 unless they mean otherwise.
    // Silent without a manager, with sound off or without a clip for s; with more
    // than 12 effects at once the oldest is cut off. Allocates nothing.
    static void Play(Sfx s, float pitch = 1.0f, float volume = 1.0f);
    static void PlayMenuMusic();  // the home screen and the levels map
    static void PlayGameMusic();  // a game begins
    // Call after the music setting changed: fades out, or brings the wanted track in.
    static void RefreshMusic();
    // Lowers the current music to a quarter for `seconds`, then raises it back.
    // Does nothing while no music plays or while music is switched off.
    static void Duck(float seconds);

    // Hands the clips' owner to the manager: its clips fill the fields above as the
    // bank finishes them (checked every frame), and a track that was asked for
    // before its clip existed starts as soon as it arrives.
    void UseSoundBank(std::unique_ptr<SoundBank> bank);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static bool SoundOn();
    static bool MusicOn();
    void SetMusic(const AudioClip* clip);
    const AudioClip* ClipFor(Sfx s) const;
    AudioSource* CreateSource(const std::string& name, bool loop);
    AudioSource* Current() const { return usingA ? musicA : musicB; }
    void ApplyMusic();
    static void Fade(AudioSource* s, float to, float seconds, bool stopAtEnd);
    void TakeClipsFromBank();

    std::unique_ptr<SoundBank> bank_;
    std::optional<MusicTrack> askedTrack_;  // the track last asked for by name
};

}  // namespace Rimefold
