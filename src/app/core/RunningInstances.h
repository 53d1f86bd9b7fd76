// The running instances of the program, found in /proc by their executable,
// and those that share one per-user data folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One running process of the program. Its start time tells it apart from an
// earlier process that had the same id: ids are reused, start times are not.
struct RunningInstance {
    // A pid alone, its start time unknown.
    RunningInstance(int pid = 0, std::uint64_t startTime = 0) : pid(pid), startTime(startTime) {}
    bool operator==(const RunningInstance&) const = default;

    int pid;
    // Clock ticks since boot, as the kernel reports it; 0 when unknown.
    std::uint64_t startTime;
};

// Every process whose executable is this process's own (this process
// included), in ascending pid order. A process whose executable was replaced
// on disk while it runs (a rebuild or an update) still counts. Only processes
// of other users that cannot be inspected are missed.
std::vector<RunningInstance> listRunningInstances();

// The same over a folder laid out like /proc (numbered folders holding an
// "exe" link and a "stat" file), comparing with the given executable path.
std::vector<RunningInstance> listInstancesIn(const std::string& procFolder, const std::string& executable);

// The start time of a process from <procFolder>/<pid>/stat (its 22nd field);
// 0 when the file is missing or not of that form.
std::uint64_t processStartTime(const std::string& procFolder, int pid);

// This process's executable, or empty when /proc cannot tell.
std::string ownExecutable();

// Counts this process among those using the per-user data folder `folder`
// (with its trailing separator or without) for as long as it runs, and says
// whether it is the only one. Each process using a folder holds a read lock on
// its "instances.lock" file, so copies of the program on other data folders
// (another user, a test's private folder) never count, and a process that
// ended, however it ended, holds nothing. When the lock cannot be taken the
// answer is false: better to keep a shared file than to empty it under
// another instance.
bool isAloneOnDataFolder(const std::string& folder);
