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

    StretchedWork() = default;
    ~StretchedWork() { stopListening(); }
    StretchedWork(const StretchedWork&) = delete;
    StretchedWork& operator=(const StretchedWork&) = delete;

    // Calls stretch from the event loop, again and again while it answers
    // true, in place of whatever was scheduled before. Without an
    // application every stretch runs here.
    void schedule(std::function<bool()> stretch)
    {
        if (!wxTheApp) {
            while (stretch()) {
            }
            return;
        }
        ++generation;
        pending = std::move(stretch);
        // One stretch per idle pass: between two of them the toolkit takes
        // input, paints and runs timers. Queued calls (CallAfter) would not
        // do: the loop runs every call queued meanwhile in the same pass, so
        // a chain of them never lets it paint.
        if (!listening) {
            wxTheApp->Bind(wxEVT_IDLE, &StretchedWork::onIdle, this);
            listening = true;
        }
        wxWakeUpIdle();
    }
    // The stretches queued so far never run.
    void cancel()
    {
        ++generation;
        pending = nullptr;
    }

private:
    void onIdle(wxIdleEvent& event)
    {
        event.Skip();
        if (!pending) {
            stopListening();
            return;
        }
        // The stretch may end its owner, and this with it, or schedule anew.
        const std::weak_ptr<int> alive = lifetime;
        const unsigned scheduledAs = generation;
        const std::function<bool()> running = pending;
        const bool more = running();
        if (alive.expired())
            return;
        if (!more && generation == scheduledAs)
            pending = nullptr;
        if (pending)
            event.RequestMore();
        else
            stopListening();
    }
    void stopListening()
    {
        if (listening && wxTheApp)
            wxTheApp->Unbind(wxEVT_IDLE, &StretchedWork::onIdle, this);
        listening = false;
    }

    std::function<bool()> pending;
    unsigned generation = 0;
    bool listening = false;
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
