#pragma once

#include "2_Toolkit/UI/GameScreen.h"

// A screen with the base behaviour only; no scene lists it and nothing opens it.
class ModeSelectionView : public GameScreen {
    VS_CLASS(ModeSelectionView)
};
