#pragma once

// Every action, for code that uses many of them.
#include "actions/Action.h"
#include "actions/ActionEase.h"
#include "actions/ActionFade.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/ActionMove.h"
#include "actions/ActionRotate.h"
#include "actions/ActionScale.h"
#include "actions/Animate.h"
