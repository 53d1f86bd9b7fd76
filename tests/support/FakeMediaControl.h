// A media control that plays nothing: it keeps a position and a state, logs
// what it was asked, refuses the files it is told to refuse, and reports a
// load complete only when the test says so. Like the real control, a seek
// before the load is complete has no effect.
#pragma once

#include "gui/MediaControl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace qvtest {

class FakeMediaControl : public MediaControl {
public:
    bool load(const wxString& path) override
    {
        calls.push_back("load " + path.ToStdString());
        loading = unavailable.empty() && !refused.count(path.ToStdString());
        playing = false;
        position = 0;
        return loading;
    }
    void play() override
    {
        calls.push_back("play");
        playing = true;
    }
    void pause() override
    {
        calls.push_back("pause");
        playing = false;
    }
    void stop() override
    {
        calls.push_back("stop");
        playing = false;
        position = 0;
    }
    void seek(long long milliseconds, wxSeekMode mode) override
    {
        calls.push_back("seek " + std::to_string(milliseconds) + (mode == wxFromStart ? " from start" : " from here"));
        if (loading)
            return;
        const long long target = std::max(0LL, mode == wxFromStart ? milliseconds : position + milliseconds);
        if (seeksLag)
            unreported.push_back(target);
        else
            position = target;
    }
    long long tell() const override { return position; }
    bool isPlaying() const override { return playing; }
    void setLoadedHandler(std::function<void()> handler) override { loaded = std::move(handler); }
    void setFailedHandler(std::function<void()> handler) override { failed = std::move(handler); }
    wxWindow* getWindow() const override { return nullptr; }
    wxString getUnavailableReason() const override { return unavailable; }

    // The control reports the file loaded.
    void completeLoad()
    {
        loading = false;
        if (loaded)
            loaded();
    }
    // The control reports the first `count` seeks asked since the last report
    // (all of them by default), as GStreamer does a moment after each.
    void reportSeeks(size_t count = SIZE_MAX)
    {
        count = std::min(count, unreported.size());
        if (count > 0)
            position = unreported[count - 1];
        unreported.erase(unreported.begin(), unreported.begin() + static_cast<std::ptrdiff_t>(count));
    }
    // The control finds the loaded file holds nothing it can play.
    void failLoad()
    {
        loading = false;
        playing = false;
        if (failed)
            failed();
    }

    std::vector<std::string> calls;
    std::set<std::string> refused;
    long long position = 0;
    bool playing = false;
    bool loading = false;
    // Set: a seek moves the position only when reportSeeks says so.
    bool seeksLag = false;
    std::vector<long long> unreported;
    // Set: the control stands for a missing back end and refuses every file.
    wxString unavailable;

private:
    std::function<void()> loaded;
    std::function<void()> failed;
};

} // namespace qvtest
