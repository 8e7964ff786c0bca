#pragma once

#include <QString>

// The Authenticode check of a downloaded executable: the signature must be intact, cover the
// file as it is and chain to an authority this machine trusts for code signing. On Windows the
// system's own check (WinVerifyTrust); on Linux osslsigncode against the system's authorities.
// Blocks while it checks (a revocation check may go to the network): call it off the UI thread.
struct SignatureCheck {
    bool valid = false;
    QString signer; // the signing certificate's subject (common) name; empty unless valid
    QString error;  // why the check failed, in English for the log and the notice; empty when valid
};

SignatureCheck verifyAuthenticode(const QString& path);
