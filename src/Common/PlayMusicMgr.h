#ifndef GAME_COMMON_PLAYMUSICMGR_H
#define GAME_COMMON_PLAYMUSICMGR_H

class AudioFacade;

// Background music and sound effects by type number (0 hub music, 1 and 2 fight music,
// 3 the button click), gated by the player's music and sound settings. Main thread only.
class PlayMusicMgr
{
public:
    static constexpr unsigned int kClickEffect = 3;

    // Made on first use; the application's shutdown destroys it, which releases the audio
    // engine and forgets the music type asked for last.
    static PlayMusicMgr* GetSingletonPtr();
    static void destroy();
    // Opens the sound device on another thread while the first scenes are shown, so that
    // the first music does not stall a frame.
    static void openAudioAhead();
    // The facade the manager plays through; null restores the audio engine's own. Set it
    // before the manager is made.
    static void setAudioFacade(AudioFacade* audio);
    // The facade in use: the application pauses and resumes the music through it too.
    static AudioFacade* getAudioFacade();
    // The click every button of the game plays when it is pressed.
    static void playClick();

    PlayMusicMgr();
    ~PlayMusicMgr();
    PlayMusicMgr(const PlayMusicMgr&) = delete;
    PlayMusicMgr& operator=(const PlayMusicMgr&) = delete;

    // Remembers the type and restarts the music with it; it is only loaded while music is off.
    void PlayMusicByType(unsigned int type);
    void PauseMusic();
    // Resumes the music, or starts the type asked for last when none is playing (whatever
    // the music setting: the settings screen calls it to turn music on).
    void RePlayMusic();
    // The engine's sound id, or 0 when sound effects are off.
    unsigned int PlayEffectByType(unsigned int type, bool loop);
    // 0 means every effect.
    void StopEffect(unsigned int soundId);
    void ReplayEffect(unsigned int soundId);

private:
    static PlayMusicMgr* m_ptr;

    float m_musicVolume;
    float m_effectsVolume;
};

#endif
