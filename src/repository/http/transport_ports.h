#pragma once

#include "repository/models/catalog/filial.h"

#include <QList>

#include <functional>

class LoadingFeedback;
class SessionPort;

// What the transport needs from above, handed to it when it is built: the loading indicator
// that a failure takes down and whose notice tells the user, the session that a 401 ends, and
// the branches the session has loaded (records bound to a branch find theirs among them). The
// program's start wires them; a client built without them logs failures and reads no branches.
struct TransportPorts {
    LoadingFeedback* feedback = nullptr;
    SessionPort* session = nullptr;
    std::function<QList<Filial>()> knownBranches;
};
