// What the caught items have done to the paddle and to the ball's speed: one value each, since a
// paddle can't be both enlarged and reduced, nor a ball both sped up and slowed down. The save
// file still writes each as its two flags.
#pragma once

enum class PaddleEffect { NONE, EXPANDING, SHRINKING };
enum class SpeedEffect { NONE, ACCELERATING, DECELERATING };
