#pragma once

#include <QString>

struct InstallerStart {
    bool verified = false; // signed intact by the publisher, through an authority trusted for it
    bool started = false;
    QString error; // why it was not started, in English; empty when started
};

// Starts a downloaded installer, with no arguments and without waiting for it, only when its
// Authenticode signature is valid (code_signature.h) and its signer is exactly `publisher`.
// On Windows the file is held open against writing from the check until the installer has
// started, so the file started is the file checked; the shell starts it, so an installer that
// asks for elevation gets the system's prompt. Blocks while it checks: call it off the UI thread.
// On Linux, where no Windows installer can run, the file is checked the same way (against caFile,
// as verifyAuthenticode) and nothing is started: the answer says so.
InstallerStart startInstaller(const QString& path, const QString& publisher, const QString& caFile = {});
