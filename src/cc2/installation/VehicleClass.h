#pragma once

#include <QString>

// One vehicle type of a CC2 installation as its "Vehicles" list names it.
// App keeps 256 of them in gVehicles, made once at start-up and refilled in
// place by the loader of the "Vehicles" file.
class VehicleClass {
public:
    int ClassIndex = 0;            // -1 = never loaded
    QString ShortName;
    bool GunRotatesOnBase = false;

    virtual ~VehicleClass() = default;

    void Init()
    {
        ClassIndex = -1;
        ShortName.clear();
        GunRotatesOnBase = false;
    }
};
