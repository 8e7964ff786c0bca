#pragma once

// The session as the HTTP client sees it: a 401 answer ends it. The authentication controller
// registers itself under this interface.
class SessionPort {
public:
    virtual ~SessionPort() = default;
    virtual void signOut() = 0;
};
