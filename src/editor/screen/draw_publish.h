#pragma once
// Ctrl+U's box over the editor: the field being typed, or the upload's status as it changes.
// Shown while publishing has something to say, whether the author's view is on or not.

#include "editor/jobs/publish_job.h"
#include "editor/ops/window_box.h"
#include "render/assets.h"

// In window pixels, in `box` of the boxes' layout (author_view_layout.h); lines too long for
// it are cut at its edge.
void draw_publish_box(const PublishJob& job, const Assets& assets, const WindowBox& box);
