// Camera: the lens and the viewing transform, loaded into OpenGL's projection matrix each frame.
#pragma once

#include <cstdint>

namespace util {

class Camera {
public:
    enum LensMode : std::int32_t { orthographic = 0, frustum = 1, perspective = 2 };
    enum AngleMode : std::int32_t { absolute = 0, relative = 1 };

    // Loads lens and view into GL_PROJECTION; the matrix mode is left as it was found.
    static void apply();

    static LensMode lensMode;
    // orthographic/frustum: left, right, bottom, top, near, far;
    // perspective: field of view, aspect, near, far (the last two unused).
    static double lens[6];
    static double eye[3];
    static AngleMode angleMode;
    // absolute: the point looked at; relative: an offset from the eye.
    static double target[3];
    static double up[3];
};

}  // namespace util
