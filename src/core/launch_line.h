#pragma once
// The launch line: the ground of the play field between its side walls, on
// which the balls rest while the player aims. The field's pieces stand at
// fixed places (Game/Board): the side walls' inner faces at x 0.5 and 7.5
// (the board's seven columns at 1 to 7), the ground's top at y 0.51 and the
// piece just above the ground from y 1.05.
struct LaunchPoint {
  float x;
  float y;
};

inline constexpr float kLaunchLineLeft = 0.5f;
inline constexpr float kLaunchLineRight = 7.5f;
inline constexpr float kGroundTop = 0.51f;
inline constexpr float kAboveGroundBottom = 1.05f;
// Where a new game puts the launch point.
inline constexpr float kLaunchCentreX = 4.0f;
// A size-10 ball's radius (10 / 10 x 0.125): the launch line's while no ball
// kind is known.
inline constexpr float kDefaultBallRadius = 0.125f;

// The nearest point on the line for a ball of the given radius: x inside the
// walls by the radius; a height outside the band between the ground and the
// piece above it (or no finite number) becomes the resting height.
LaunchPoint OntoLaunchLine(LaunchPoint point, float radius);
