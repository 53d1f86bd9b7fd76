// The running instances of the program, found in /proc by their executable.
#pragma once

#include <string>
#include <vector>

// Process ids, ascending, of every process whose executable is this
// process's own (this process included). A process whose executable was
// replaced on disk while it runs (a rebuild or an update) still counts. Only
// processes of other users that cannot be inspected are missed.
std::vector<int> listRunningInstances();

// The same over a folder laid out like /proc (numbered folders holding an
// "exe" link), comparing with the given executable path.
std::vector<int> listInstancesIn(const std::string& procFolder, const std::string& executable);

// This process's executable, or empty when /proc cannot tell.
std::string ownExecutable();
