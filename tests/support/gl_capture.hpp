// Records what a drawing call sends to OpenGL (polygons with their colour) through feedback mode.
#pragma once

#include <functional>
#include <vector>

namespace testsupport {

struct CapturedVertex {
    double x, y;  // window coordinates
    double s, t;  // texture coordinates
};

struct CapturedPolygon {
    double minX, maxX, minY, maxY;  // window coordinates
    double r, g, b, a;              // colour of the first vertex
    std::vector<CapturedVertex> vertices;
};

// Runs draw with GL_FEEDBACK rendering and returns the polygons it produced (quads may arrive as
// two triangles each). The projection is a 640 x 480 pixel space with the origin bottom-left.
std::vector<CapturedPolygon> capturePolygons(const std::function<void()>& draw);

}  // namespace testsupport
