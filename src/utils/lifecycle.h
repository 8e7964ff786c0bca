#pragma once

// Hooks the service registry calls on the objects it owns: onInit right after registration,
// onClose right before the object is destroyed by removal.
class Lifecycle {
public:
    virtual ~Lifecycle() = default;
    virtual void onInit() {}
    virtual void onClose() {}
};
