#pragma once

#include "editor/ops/editor_input.h"

// Reads the mouse and every key the editor uses from raylib, once per frame.
EditorInput sample_editor_input();
