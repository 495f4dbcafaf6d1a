#ifndef BENCH_PARTICLEFOUNTAIN_H
#define BENCH_PARTICLEFOUNTAIN_H

// The fountain that the particle system and its raw GL floor both step and draw, so that the
// two figures of their ratio do the same work: 5,000 live particles in gravity mode that live
// two seconds and are replaced at once.
namespace bench {
namespace fountain {

const unsigned int kParticles = 5000;
const float kLife = 2;
// Far above what deaths need, so every frame starts full.
const float kEmissionRate = 100000;
const float kPosVar = 40;
const float kGravityY = -60;
const float kSpeed = 120;
const float kSpeedVar = 60;
const float kRadialAccel = -20;
const float kTangentialAccel = 30;
const float kTangentialAccelVar = 10;
const float kAngle = 90;
const float kAngleVar = 180;
const float kStartSize = 16;
const float kStartSizeVar = 4;
const float kEndSize = 4;
const float kEndSpin = 360;
const float kStartColor[4] = {1, 0.6f, 0.2f, 1};
const float kStartColorVar[4] = {0, 0.2f, 0.2f, 0};
const float kEndColor[4] = {0.2f, 0.2f, 1, 0.2f};
const int kWarmUpFrames = 10;
const float kFrameStep = 1.0f / 60;

} // namespace fountain
} // namespace bench

#endif
