#pragma once

#include <iterator>
#include <string>
#include <vector>

namespace zktest {

// The command line that runs `arguments` so that the kernel kills it with
// SIGKILL when the process that started it ends, however that ends: ctest
// kills a test that outlasts its time-out with SIGKILL, which leaves no
// destructor to stop what the test started. setpriv sets the signal and
// execs the program, so its process id stays the one the starter knows.
// Only that process is covered, not what it starts in turn (a script's
// background jobs); and the signal comes when the starting thread ends, so
// start it from a thread that lives as long as it should.
inline std::vector<std::string> KilledWithStarter(std::vector<std::string> arguments)
{
    std::vector<std::string> line{"setpriv", "--pdeathsig", "KILL", "--"};
    line.insert(line.end(), std::make_move_iterator(arguments.begin()), std::make_move_iterator(arguments.end()));
    return line;
}

} // namespace zktest
