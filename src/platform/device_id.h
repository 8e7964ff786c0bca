#pragma once

#include <QString>

#include <optional>

// The workstation's identifier as the operating system reports it (the machine GUID on Windows,
// the machine id on Linux); none when the system has none.
std::optional<QString> deviceId();
