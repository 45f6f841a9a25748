#pragma once

#include "2_Toolkit/Database/ConfigCollection.h"
#include "2_Toolkit/Database/ConfigReader.h"

// Kept with the catalogue; nothing asks for it.
class AcceleratorConfigCollection : public ConfigCollection {
    VS_CONFIG_COLLECTION(AcceleratorConfigCollection)

public:
    // It carries nothing, so any JSON object reads.
    bool Read(ConfigReader& reader, const ConfigReader::Json& json) {
        if (!json.is_object()) return reader.Fail("expected an object");
        return true;
    }
};
