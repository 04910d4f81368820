#pragma once

#include <array>

// Where each car's wheel colliders sit on its wheel group, by gallery index: offsets across the
// car (right positive) and along it (rear negative), in single precision exactly as designed.
struct WheelMounts {
  float rightX, leftX;  // back right and front right; back left and front left
  float backRightZ, backLeftZ, frontLeftZ, frontRightZ;
};

inline constexpr std::array<WheelMounts, 21> kWheelMounts = {{
    {0.374f, -0.374f, -0.979f, -0.979f, 1.156f, 1.156f},
    {0.5f, -0.5f, -0.842f, -0.8420001f, 1.154f, 1.154f},
    {0.6f, -0.6f, -0.809f, -0.809f, 1.334f, 1.334f},
    {0.6f, -0.6f, -0.997f, -0.997f, 1.246f, 1.246f},
    {0.6f, -0.6f, -0.92f, -0.92f, 1.268f, 1.268f},
    {0.6f, -0.6f, -0.779f, -0.779f, 1.199f, 1.199f},
    {0.6f, -0.6f, -0.905f, -0.9049948f, 1.186028f, 1.186f},
    {0.6f, -0.6f, -0.77f, -0.7700002f, 1.371f, 1.371f},
    {0.6f, -0.6f, -0.909f, -0.909f, 1.232f, 1.232f},
    {0.6f, -0.6f, -0.815f, -0.8150001f, 1.079f, 1.079f},
    {0.6f, -0.6f, -0.922f, -0.9220001f, 1.221f, 1.221f},
    {0.6f, -0.6f, -0.998f, -0.9980002f, 1.192f, 1.192f},
    {0.6f, -0.6f, -0.815f, -0.8150001f, 1.117f, 1.117f},
    {0.6f, -0.6f, -0.78f, -0.78f, 1.07f, 1.07f},
    {0.6f, -0.6f, -0.8200001f, -0.82f, 1.13f, 1.13f},
    {0.6f, -0.6f, -0.946f, -0.946f, 1.344f, 1.344f},
    {0.6f, -0.6f, -0.694f, -0.694f, 1.081f, 1.081f},
    {0.6f, -0.6f, -0.65f, -0.65f, 1.26f, 1.26f},
    {0.6f, -0.6f, -0.852f, -0.852f, 1.077f, 1.077f},
    {0.6f, -0.6f, -0.955f, -0.955f, 1.204f, 1.204f},
    {0.6f, -0.6f, -0.875f, -0.8749999f, 1.388f, 1.388f},
}};
