/*
 * Turns static play requests into work on the sources of one live manager. Effects take the next
 * voice of a ring. Music requests set wantedMusic, and ApplyMusic compares it with the current
 * source, flips usingA when the track must change and hands both volumes to Fade. Clips come from
 * the scene or from the sound bank, which OnUpdate polls; askedTrack_ bridges the time between a
 * request and the arrival of its clip. Fades and ducks share the source's volume, so both kill the
 * source's earlier tweens before they start.
 */
#include "audio/audio_manager.h"

#include <algorithm>

#include "audio/player_settings.h"
#include "audio/sound_bank.h"
#include "engine/frame_requests.h"
#include "engine/node.h"
#include "ui/tween.h"

namespace Rimefold {
namespace {

AudioManager* live = nullptr;

constexpr float DuckLevel = 0.25f;
constexpr float DuckDownSeconds = 0.2f;
constexpr float DuckUpSeconds = 1.0f;
constexpr float SilentVolume = 0.001f;

// Tweens on a source are found again by the source's Object address.
const Object* TweenTarget(const AudioSource* s) { return s; }

}  // namespace

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

AudioManager* AudioManager::Instance() { return live; }

bool AudioManager::SoundOn() { return PlayerSettings::SoundOn(); }
bool AudioManager::MusicOn() { return PlayerSettings::MusicOn(); }

void AudioManager::OnCreate() {
    if (live != nullptr && live != this) {
        // The duplicate leaves before it makes any source, and live still points at the first
        // manager. OnDestroy compares live with this for the same reason: a duplicate going away
        // must not unregister the first.
        GetNode()->Destroy();
        return;
    }
    live = this;
    musicA = CreateSource("MusicA", true);
    musicB = CreateSource("MusicB", true);
    for (int32_t i = 0; i < VoiceCount; ++i)
        voices[static_cast<size_t>(i)] = CreateSource("Sfx" + std::to_string(i), false);
}

void AudioManager::OnDestroy() {
    if (live == this) live = nullptr;
    // The bank's clips go with this component, possibly before the child nodes'
    // sources: let go of them now so the audio thread never reads a freed clip.
    for (AudioSource* source : {musicA, musicB}) {
        if (source) source->SetClip(nullptr);
    }
    for (AudioSource* voice : voices) {
        if (voice) voice->SetClip(nullptr);
    }
}

void AudioManager::OnUpdate() {
    if (!bank_) return;
    if (bank_->Collect()) TakeClipsFromBank();
    // Made between frames: each frame makes a little more.
    if (bank_->NeedsFrames()) FrameRequests::Continue();
}

void AudioManager::UseSoundBank(std::unique_ptr<SoundBank> bank) {
    bank_ = std::move(bank);
    if (bank_) {
        // A loop made as it plays is made ahead of the music sources that play it.
        bank_->FollowPlayHeads([this](const AudioClip& clip) {
            // Stays -1 when neither music source is playing this clip. If both are, the furthest
            // head counts: heads at 3.0 and 10.0 seconds give 10.0.
            double heard = -1;
            for (const AudioSource* source : {musicA, musicB}) {
                if (source && source->Clip() == &clip && source->IsPlaying())
                    heard = std::max(heard, static_cast<double>(source->Time()));
            }
            return heard;
        });
        // Takes what is already finished without waiting for the next frame. The result is ignored
        // because the slots of a new bank are looked through in any case.
        bank_->Collect();
        TakeClipsFromBank();
    }
}

void AudioManager::TakeClipsFromBank() {
    for (int32_t i = 0; i < SfxCount; ++i) {
        auto& slot = effects[static_cast<size_t>(i)];
        // Only an empty slot is filled, so a clip set by the scene takes precedence over the
        // bank's.
        if (slot == nullptr) slot = bank_->Effect(static_cast<Sfx>(i));
    }
    // These stay null for a track whose field was already filled, so a late start can happen only
    // in the pass that brings the clip in.
    const AudioClip* arrivedMenu = menuMusic == nullptr ? bank_->Music(MusicTrack::Menu) : nullptr;
    const AudioClip* arrivedGame = gameMusic == nullptr ? bank_->Music(MusicTrack::Game) : nullptr;
    if (arrivedMenu) menuMusic = arrivedMenu;
    if (arrivedGame) gameMusic = arrivedGame;
    // A screen asked for a track before it existed: start it now.
    if (wantedMusic == nullptr && askedTrack_) {
        // After PlayGameMusic without a clip, wantedMusic is null and askedTrack_ is Game. If just
        // the menu loop arrives, late is null and the wait goes on; once the game loop arrives, it
        // starts.
        const AudioClip* late = *askedTrack_ == MusicTrack::Menu ? arrivedMenu : arrivedGame;
        if (late) SetMusic(late);
    }
}

AudioSource* AudioManager::CreateSource(const std::string& name, bool loop) {
    Node* child = GetNode()->AddChild(name);
    auto* source = child->AddComponent<AudioSource>();
    source->SetLoop(loop);
    return source;
}

const AudioClip* AudioManager::ClipFor(Sfx s) const {
    const auto index = static_cast<int32_t>(s);
    if (index < 0 || index >= SfxCount) return nullptr;
    return effects[static_cast<size_t>(index)];
}

void AudioManager::Play(Sfx s, float pitch, float volume) {
    AudioManager* m = live;
    if (m == nullptr || !SoundOn()) return;
    const AudioClip* clip = m->ClipFor(s);
    if (clip == nullptr) return;
    AudioSource* voice = m->voices[static_cast<size_t>(m->nextVoice)];
    // Voice 11 is followed by (11 + 1) % 12 = 0. The ring moves on without asking whether the
    // voice is still busy, and a request without a clip has returned before using up a voice.
    m->nextVoice = (m->nextVoice + 1) % VoiceCount;
    voice->SetPitch(pitch);
    voice->SetVolume(m->sfxVolume * volume);
    voice->SetClip(clip);
    voice->Play();
}

void AudioManager::PlayMenuMusic() {
    if (live == nullptr) return;
    // Noted before SetMusic, which may be given a null clip: TakeClipsFromBank needs the name to
    // start the track later.
    live->askedTrack_ = MusicTrack::Menu;
    live->SetMusic(live->menuMusic);
}

void AudioManager::PlayGameMusic() {
    if (live == nullptr) return;
    live->askedTrack_ = MusicTrack::Game;
    live->SetMusic(live->gameMusic);
}

void AudioManager::RefreshMusic() {
    if (live != nullptr) live->ApplyMusic();
}

void AudioManager::SetMusic(const AudioClip* clip) {
    wantedMusic = clip;
    ApplyMusic();
}

void AudioManager::ApplyMusic() {
    AudioSource* cur = Current();
    if (cur == nullptr) return;  // not created yet
    float fadeOut = FadeOutSeconds;
    if (MusicOn() && wantedMusic != nullptr) {
        // The wanted track is already on the current source, perhaps on its way out after the
        // music was switched off. It is raised from its present volume instead of being started
        // again.
        if (cur->Clip() == wantedMusic && cur->IsPlaying()) {
            Fade(cur, musicVolume, FadeOutSeconds, false);
            return;
        }
        // After the flip, cur still names the old source and Current() the other one. The volume
        // is set to zero before Play so that the new track is not heard at its source's last
        // volume.
        usingA = !usingA;
        AudioSource* next = Current();
        next->SetClip(wantedMusic);
        next->SetVolume(0.0f);
        next->Play();
        Fade(next, musicVolume, CrossFadeSeconds, false);
        fadeOut = CrossFadeSeconds;
    }
    // Reached with music off, with no wanted track, or as the outgoing half of a cross-fade. The
    // last case takes 1.2 seconds, to match the rise of the new track, instead of 0.4.
    Fade(cur, 0.0f, fadeOut, true);
}

void AudioManager::Fade(AudioSource* s, float to, float seconds, bool stopAtEnd) {
    // Killed before the volume is read, so the new fade starts from where the old one left off and
    // the two do not both write the volume.
    Tween::Kill(TweenTarget(s));
    const float from = s->Volume();
    Tween::To(TweenTarget(s), seconds,
              [s, from, to](float k) { s->SetVolume(from + std::clamp(k, 0.0f, 1.0f) * (to - from)); })
        .SetEase(Ease::Linear)
        .OnComplete([s, stopAtEnd] {
            if (stopAtEnd && s->Volume() <= SilentVolume) s->Stop();
        });
}

void AudioManager::Duck(float seconds) {
    AudioManager* m = live;
    if (m == nullptr) return;
    AudioSource* cur = m->Current();
    if (cur == nullptr || !cur->IsPlaying()) return;
    // With music off the track is fading out to stop; ducking would cancel that
    // stop and leave it playing quietly while the player has it switched off.
    if (!MusicOn()) return;
    Tween::Kill(TweenTarget(cur));
    const float full = m->musicVolume;
    const float low = DuckLevel * full;
    Tween::To(TweenTarget(cur), DuckDownSeconds,
              [cur, full, low](float k) { cur->SetVolume(full + k * (low - full)); });
    // Hung on the same source as the fall, so that killing the source's tweens for a new fade or
    // duck covers the pending rise too. With a full volume of 0.4 the low one is 0.25 * 0.4 = 0.1.
    Tween::Delay(TweenTarget(cur), seconds, [cur, full, low] {
        // Asked again because the setting may have changed during the wait, and a rise would then
        // work against the fade to silence.
        if (!MusicOn()) return;
        Tween::To(TweenTarget(cur), DuckUpSeconds,
                  [cur, full, low](float k) { cur->SetVolume(low + k * (full - low)); });
    });
}

}  // namespace Rimefold
