#pragma once

#include <QString>

// The reason, in English, for a WinVerifyTrust status (an HRESULT) that refused a file.
QString signatureFailure(long status);
