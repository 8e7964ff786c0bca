#pragma once

#include <QString>

// The Authenticode check of a downloaded executable: the signature must be intact, cover the
// file as it is and chain to an authority trusted for code signing. On Windows the system's own
// check (WinVerifyTrust) against the authorities the system trusts; on Linux osslsigncode against
// those of `caFile` (a PEM file, the installation's), or the system's when it is empty.
// Blocks while it checks (a revocation check may go to the network): call it off the UI thread.
struct SignatureCheck {
    bool valid = false;
    QString signer; // the signing certificate's subject (common) name; empty unless valid
    QString error;  // why the check failed, in English for the log and the notice; empty when valid
};

SignatureCheck verifyAuthenticode(const QString& path, const QString& caFile = {});
