#pragma once

#include <functional>
#include <string>

namespace quarnel::testing {

// What became of a forked child.
struct ChildResult {
    bool exited = false;  // it ended by returning (not by a signal)
    int signal = 0;       // the signal that ended it, 0 when it exited
    bool skipped = false; // it could not become the ordinary user it was to run as
    std::string report;   // what the body returned: empty when all was well
};

enum class ChildUser {
    Same,      // as the test runs
    Ordinary,  // never root: permissions then decide, as for a player
};

// The uid and gid an ordinary child takes when the tests run as root.
constexpr unsigned int kNobody = 65534;

// Runs `body` in a forked child and waits for it. The child ends when the
// body returns, its text coming back as the report; a child still running
// after `boundSeconds` is ended by SIGALRM, so a hang fails the test fast.
// Kills, resource limits and changes of user stay inside the child.
ChildResult runInChild(const std::function<std::string()>& body, ChildUser user = ChildUser::Same,
                       unsigned int boundSeconds = 10);

// For a report: what ended a child that did not return.
std::string describe(const ChildResult& result);

}  // namespace quarnel::testing
