#ifndef ENGINE2D_ACTIONS_CCGRIDEFFECTMATH_H
#define ENGINE2D_ACTIONS_CCGRIDEFFECTMATH_H

#include <cstdlib>
#include <utility>

#include "ccTypes.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// How far the phase of a wave advances per point of position.
constexpr float kCCWavePhasePerPoint = 0.01f;
constexpr float kCCRipplePhasePerPoint = 0.1f;
// The twist a twirl's amplitude stands for, per grid cell from the centre.
constexpr float kCCTwirlAmplitudeScale = 0.1f;
// A lens's strength unless set otherwise, and the ratio that stands for 0 at its rim.
constexpr float kCCLensDefaultEffect = 0.7f;
constexpr float kCCLensSmallestRatio = 0.001f;
// The power that sharpens the edge between the faded tiles and the whole ones.
constexpr float kCCFadeTilesSharpness = 6.0f;

// A whole-number offset from -range to range - 1 drawn from the C library generator, which
// the shuffling effects seed. A range of 0 or less shakes nothing and draws nothing.
inline float ccGridRandomOffset(int range)
{
    if (range <= 0)
    {
        return 0.0f;
    }
    const long long span = 2LL * range;
    return static_cast<float>(static_cast<long long>(rand()) % span - range);
}

// Shakes every corner of a tile: the x of each corner in turn, then each y, then, when
// asked, each z, one random draw each.
inline void ccGridShakeQuad(ccQuad3& q, int range, bool shakeZ)
{
    ccVertex3F* corners[] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (ccVertex3F* c : corners)
    {
        c->x += ccGridRandomOffset(range);
    }
    for (ccVertex3F* c : corners)
    {
        c->y += ccGridRandomOffset(range);
    }
    if (shakeZ)
    {
        for (ccVertex3F* c : corners)
        {
            c->z += ccGridRandomOffset(range);
        }
    }
}

// The seed that leaves the C library generator where it stands instead of seeding it, so
// that tile shuffles go on from the draws made before them.
constexpr unsigned int kCCGridKeepSequence = static_cast<unsigned int>(-1);

inline void ccGridSeed(unsigned int seed)
{
    if (seed != kCCGridKeepSequence)
    {
        srand(seed);
    }
}

// Shuffles the array in place from its last place down, one draw a place.
inline void ccGridShuffle(unsigned int* pArray, unsigned int nLen)
{
    for (unsigned int k = nLen; k-- > 0;)
    {
        const unsigned int j = static_cast<unsigned int>(rand()) % (k + 1);
        std::swap(pArray[k], pArray[j]);
    }
}

// The numbers 0 to count - 1 in shuffled order, in an array for delete[].
inline unsigned int* ccGridShuffledOrder(unsigned int count)
{
    unsigned int* pOrder = new unsigned int[count];
    for (unsigned int k = 0; k < count; ++k)
    {
        pOrder[k] = k;
    }
    ccGridShuffle(pOrder, count);
    return pOrder;
}

// The grid point or tile (i, j) as the position the grid accessors take.
inline CCPoint ccGridPosition(unsigned int i, unsigned int j)
{
    return CCPoint(static_cast<float>(i), static_cast<float>(j));
}

NS_CC_END

#endif
