#pragma once

// A plain singleton made with T's parameterless constructor on first use.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T singleton;
        return singleton;
    }
};
