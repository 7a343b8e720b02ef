// OpenGL set-up for drawing tests: window pixels as units, blending on, a cleared black frame.
#pragma once

namespace testsupport {

// Viewport and an orthographic projection of width x height pixels, origin bottom-left; identity
// modelview; no depth test; alpha blending; white colour; the back buffer cleared to opaque black.
void pixelSpace(int width, int height);

}  // namespace testsupport
