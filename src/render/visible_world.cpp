#include "render/visible_world.h"

#include <algorithm>

#include "raymath.h"
#include "rlgl.h"

Rectangle visible_world_rect() {
    // Normalised device coordinates run from -1 to 1 on both axes across the target; map
    // the four corners back through the inverse of the model-view-projection matrix.
    const Matrix mvp = MatrixMultiply(rlGetMatrixModelview(), rlGetMatrixProjection());
    const Matrix to_world = MatrixInvert(mvp);
    float left = 0, right = 0, top = 0, bottom = 0;
    const Vector3 corners[] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    for (int i = 0; i < 4; i++) {
        const Vector3 p = Vector3Transform(corners[i], to_world);
        left = i == 0 ? p.x : std::min(left, p.x);
        right = i == 0 ? p.x : std::max(right, p.x);
        top = i == 0 ? p.y : std::min(top, p.y);
        bottom = i == 0 ? p.y : std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}
