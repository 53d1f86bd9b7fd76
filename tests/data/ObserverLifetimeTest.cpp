// A listener destroyed without removing itself is never called again: every
// observer kind of the model and the command stack ends its registration
// with it. Were one still listed, the notice would read the freed object
// (ASan reports it) and bump the counter it points to.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "commands/CommandEvent.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

namespace {

// Hears every kind, counting each notice into a counter of the test's own.
struct Listener : CodeRegistryObserver,
                  DocumentRegistryObserver,
                  PassageRegistryObserver,
                  GroupRegistryObserver,
                  ProjectRegistryObserver,
                  CommandObserver,
                  CommandStackObserver {
    // Binds the member to the caller's counter. The counter must outlive the listener, and can
    // therefore still be read once the listener is gone.
    explicit Listener(int& calls) : calls(calls) {}
    // One notice of each interface is overridden; others an interface may have do not count.
    void codeAdded(Code*) override { ++calls; }
    void documentAdded(Document*) override { ++calls; }
    void passageAdded(Passage*) override { ++calls; }
    void groupAdded(const Group::WeakPtr&) override { ++calls; }
    void projectLoaded(const Project::Ptr&) override { ++calls; }
    void commandEvent(CommandEvent*) override { ++calls; }
    void commandStackChanged(CommandStackEvent*) override { ++calls; }
    int& calls;
};

// One row of the table: how to register a listener of this kind and how to provoke its notice.
// This lets a single test body serve all the kinds.
struct ObserverKind {
    std::string name;
    std::function<void(Listener&)> registerListener;
    // Receives the project of the running test; the two command kinds have no use for it.
    std::function<void(const Project::Ptr&)> fire;
};

// The table is built on the first call and then kept. Its lambdas capture nothing, so no row can
// hold on to a listener or project of an earlier test.
const std::vector<ObserverKind>& observerKinds()
{
    static const std::vector<ObserverKind> kinds = {
        {"code registry", [](Listener& l) { CodeRegistry::addObserver(&l, false); },
         [](const Project::Ptr& p) { CodeRegistry::createCode(p->getRootCode(), L"A", -1, true); }},
        {"document registry", [](Listener& l) { DocumentRegistry::addObserver(&l, false); },
         [](const Project::Ptr& p) {
             const auto text = DocumentRegistry::createText(L"T", p);
             // createText is given no notify flag here, unlike createCode above, so the notice is
             // sent by hand.
             DocumentRegistry::notifyDocumentAdded(text.get());
         }},
        {"passage registry", [](Listener& l) { PassageRegistry::addObserver(&l, false); },
         [](const Project::Ptr& p) {
             // A coding needs a code and a text. The code is created silently, so that the passage
             // notice is the one being tested.
             CodeRegistry::createCode(p->getRootCode(), L"A", -1, false);
             const auto text = DocumentRegistry::createText(L"T", {L"some words"}, p);
             // The pointer keeps the coding alive while observers receive its raw address.
             const auto coding = PassageRegistry::createCoding(text, 0, 4, CodeRegistry::getLastCode());
             PassageRegistry::notifyPassageAdded(coding.get());
         }},
        {"group registry", [](Listener& l) { GroupRegistry::addObserver(&l, false); },
         [](const Project::Ptr& p) { GroupRegistry::createGroup(L"G", p, -1, true); }},
        {"project registry", [](Listener& l) { ProjectRegistry::addObserver(&l, true); },
         [](const Project::Ptr& p) { ProjectRegistry::notifyProjectLoaded(p); }},
        {"command", [](Listener& l) { CommandStack::addCommandObserver(&l, true); },
         [](const Project::Ptr&) {
             // The event lives on the stack and is valid only during the call. It carries no
             // command, since the listener just counts.
             CommandEvent event(nullptr, CommandEvent::EXECUTED, 0);
             CommandStack::notifyCommandObservers(&event);
         }},
        {"command stack", [](Listener& l) { CommandStack::addCommandStackObserver(&l, true); },
         [](const Project::Ptr&) {
             CommandStackEvent event(nullptr, CommandStackEvent::HISTORY);
             CommandStack::notifyStackObservers(&event);
         }},
    };
    return kinds;
}

} // namespace

class ObserverLifetimeTest : public ModelTest {};

TEST_F(ObserverLifetimeTest, ListenerDestroyedWithoutRemovalIsNeverCalled)
{
    for (const ObserverKind& kind : observerKinds()) {
        SCOPED_TRACE(kind.name);
        // Both counters are declared before the listeners, so they are destroyed after them.
        int livingCalls = 0;
        int goneCalls = 0;
        // Also leaves without being removed, at the end of each pass, so later passes rely on the
        // same automatic end of registration.
        Listener living(livingCalls);
        auto gone = std::make_unique<Listener>(goneCalls);
        // The doomed listener is registered before and after the living one, so it is neither
        // simply the first nor the last to be added.
        kind.registerListener(*gone);
        kind.registerListener(living);
        // Registering again holds no second subscription to end.
        kind.registerListener(*gone);
        // Destroyed while still registered; from here on its address must not be used by the
        // registry.
        gone.reset();
        kind.fire(project);
        // Without this proof that the notice was sent, a count of 0 for the destroyed listener
        // would mean nothing.
        EXPECT_GT(livingCalls, 0) << "the notice went out";
        EXPECT_EQ(goneCalls, 0);
    }
}

// A listener removed by hand and registered again still leaves by itself.
TEST_F(ObserverLifetimeTest, ListenerRemovedAndRegisteredAgainStillLeavesWhenDestroyed)
{
    int calls = 0;
    auto listener = std::make_unique<Listener>(calls);
    CodeRegistry::addObserver(listener.get(), false);
    // Removal by hand ends the first registration. The second must be tied to the listener's
    // lifetime anew, or the notice below would reach a freed object.
    CodeRegistry::removeObserver(listener.get());
    CodeRegistry::addObserver(listener.get(), false);
    listener.reset();
    // The final true asks for the notice; with false the count would stay 0 in any case.
    CodeRegistry::createCode(project->getRootCode(), L"A", -1, true);
    EXPECT_EQ(calls, 0);
}
