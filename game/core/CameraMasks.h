#pragma once

#include "engine/scene/Camera.h"

// The world (the city, its units, their effects) is drawn by a camera of its own that
// follows the dinosaur; the interface is drawn by the scene's default camera and stays
// fixed on screen. A node joins the world by carrying the world camera's mask.
constexpr engine::CameraFlag kWorldCameraFlag = engine::CameraFlag::USER1;
constexpr unsigned short kWorldCameraMask = static_cast<unsigned short>(kWorldCameraFlag);
