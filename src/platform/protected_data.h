#pragma once

#include <QByteArray>

#include <optional>

// Protects a secret under the current user's logon (DPAPI on Windows), for keeping it on disk
// when the platform's secret store cannot be used: only this user on this machine reads it back.
// Unprotecting a blob that was altered or made elsewhere gives none, never other bytes.
// Where the system offers no such protection (Linux, whose secret store is the only safe place)
// both give none, and the secret must not be written.
std::optional<QByteArray> protectForCurrentUser(const QByteArray& secret);
std::optional<QByteArray> unprotectForCurrentUser(const QByteArray& blob);
