#pragma once

#include <memory>

// Lets one scanned code through at a time. A scan holds its pass in everything still to come of
// it (the search's continuations, the dialog it opened); the gate opens again once the last of
// those is gone, whichever way the scan ended: a dialog closed, an answer handled, or a call
// abandoned by the interceptor, which frees its continuations without running them.
class ScanGate {
public:
    using Pass = std::shared_ptr<const int>;

    // A pass, or none while a scan is under way.
    Pass enter()
    {
        if (busy()) {
            return nullptr;
        }
        auto pass = std::make_shared<const int>(0);
        current_ = pass;
        return pass;
    }

    bool busy() const { return !current_.expired(); }

private:
    std::weak_ptr<const int> current_;
};
