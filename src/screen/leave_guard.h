#pragma once

// A page that may hold back a step back, for work the user would lose by it: the router asks the
// page on top first. A page that says no asks the user itself and steps back once they agree.
class LeaveGuard {
public:
    virtual ~LeaveGuard() = default;
    // True lets the page go now.
    virtual bool mayLeave() = 0;
};
