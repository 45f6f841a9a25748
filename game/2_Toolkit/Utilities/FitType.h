#pragma once

// How a picture is fitted into its frame.
enum class FitType : int {
    SizeDelta = 0,  // by changing its size
    Scale = 1,      // by scaling it
};
