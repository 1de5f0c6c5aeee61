#pragma once

// Every action, for code that uses many of them.
#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Animate.h"
