// Long work on the GUI thread done in stretches, each called from the event
// loop, so that input, painting and timers go on between them. Stretches
// still queued when the owner goes (or cancels) do not run.
#pragma once

#include "gui/CursorManager.h"

#include <wx/app.h>

#include <chrono>
#include <functional>
#include <memory>

class StretchedWork {
public:
    // The longest a stretch works before it lets the event loop run.
    static constexpr std::chrono::milliseconds yieldInterval{8};

    // Calls stretch from the event loop, again and again while it answers
    // true. Without an application every stretch runs here.
    void schedule(std::function<bool()> stretch)
    {
        if (!wxTheApp) {
            while (stretch()) {
            }
            return;
        }
        wxTheApp->CallAfter([this, alive = std::weak_ptr<int>(lifetime), stretch = std::move(stretch)] {
            if (!alive.expired() && stretch())
                schedule(stretch);
        });
    }
    // The stretches queued so far never run.
    void cancel() { lifetime = std::make_shared<int>(0); }

private:
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

// The busy cursor, held for its owner while this lives.
class BusyCursorHold {
public:
    explicit BusyCursorHold(const void* owner) : owner(owner) { CursorManager::getInstance().setBusy(owner); }
    ~BusyCursorHold() { CursorManager::getInstance().resetCursor(owner); }
    BusyCursorHold(const BusyCursorHold&) = delete;
    BusyCursorHold& operator=(const BusyCursorHold&) = delete;

private:
    const void* owner;
};
