// The game's four models. Each texture-mapped model names its parts, so that the skin painter can
// tell a boot from a hand; the hero's skin is baked from pose 2 (upright).
#pragma once

#include "geometry.h"

namespace hero {
enum Part { kBoot, kLeg, kPelvis, kTorso, kSatchel, kArm, kHand, kHead, kCap, kCapRim, kPompom,
            kNose, kScarf, kScarfTail };
// Pose 1 leans the upper body toward +y, pose 2 stands upright, pose 3 leans toward -y.
Model Build(int pose);
}  // namespace hero

namespace enemy {
enum Part { kBody, kEye, kBrow, kHorn, kFang, kArm, kClaw, kTentacle, kSpike, kWing };
Model Build();
}  // namespace enemy

namespace bomb {
enum Part { kBall, kCap, kFuse, kSpark };
Model Build();
}  // namespace bomb

namespace landscape {
Model Build();
}  // namespace landscape
