#ifndef EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDISPLAYFACTORY_H
#define EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDISPLAYFACTORY_H

#include "ExtensionMacros.h"

namespace engine2d {
class CCParticleSystemQuad;
}

NS_CC_EXT_BEGIN

class CCBone;
class CCDecorativeDisplay;
class CCSkin;

// Makes the display node of a slot by its display type, and keeps it in step with its bone.
class CCDisplayFactory
{
public:
    static void createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    // Once per bone per frame; dirty when the bone or its armature moved.
    static void updateDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, float dt, bool dirty);

    static void createSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void initSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, const char* displayName,
                                  CCSkin* skin);
    static void createArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void createParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void updateParticleDisplay(CCBone* bone, CCParticleSystemQuad* system, float dt, bool dirty);
};

NS_CC_EXT_END

#endif
