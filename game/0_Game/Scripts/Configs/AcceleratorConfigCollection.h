#pragma once

#include "2_Toolkit/Database/ConfigCollection.h"

class AcceleratorConfigCollection : public ConfigCollection {
    VS_CONFIG_COLLECTION(AcceleratorConfigCollection)
};
