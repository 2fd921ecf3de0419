#pragma once

// A run's host for runs without a window: no events to handle, no tape to
// show.

#include "machine/run.h"

namespace zam::testing_support {

class IdleHost : public RunHost {
public:
    void handlePendingEvents() override {}
    void showTape() override {}
};

} // namespace zam::testing_support
