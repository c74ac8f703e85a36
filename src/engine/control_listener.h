#pragma once

#include "engine/controls.h"

namespace quarnel {

// Hears from the engine which image controls a procedure gave a new picture,
// for procedures that report every control they change. The clock's tick is
// one: it runs 40 times a second and changes at most the three time digits,
// so a front end that hears its reports can bring the screen in line with
// those alone instead of comparing the four thousand controls of the window.
// Procedures that do not report leave the front end to compare.
class ControlListener {
public:
    virtual void imageChanged(const ImageControl& image) = 0;

protected:
    ~ControlListener() = default;
};

}  // namespace quarnel
