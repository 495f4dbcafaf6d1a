/*
 * Creates the audio manager simply by asking for the shared instance.
 */
#include "CDAsynchInitialiser.h"

#include "CDAudioManager.h"

void CDAsynchInitialiser::main()
{
    CDAudioManager::sharedManager();
}
