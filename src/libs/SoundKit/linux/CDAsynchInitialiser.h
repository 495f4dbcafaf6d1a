#ifndef SOUNDKIT_CDASYNCHINITIALISER_H
#define SOUNDKIT_CDASYNCHINITIALISER_H

// The background body that creates the audio manager, so that opening the audio device does
// not hold up the caller.
class CDAsynchInitialiser
{
public:
    void main();
};

#endif
