/*
 * Holds one SessionData in memory behind a singleton and hands it out by reference, so a caller's
 * write changes the shared copy.
 */
#pragma once

#include "0_Game/Scripts/GameManager/SessionData.h"
#include "2_Toolkit/Utilities/SingletonMono.h"

class SessionDataManager : public SingletonMono<SessionDataManager> {
    VS_CLASS(SessionDataManager)

public:
    ::SessionData _sessionData;
    ::SessionData& SessionData() { return _sessionData; }
};
