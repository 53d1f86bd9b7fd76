// Answers, for one test, every modal run that the code under test starts:
// records what each message dialog showed, then acts as the user would.
#pragma once

#include "GuiTest.h"
#include "base/PreferenceManager.h"
#include "gui/GuiContext.h"
#include "gui/MessageDlg.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "EnglishTexts.h"

#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <utility>
#include <vector>

namespace qvtest {

// What one message dialog showed when it was answered.
struct ShownMessage {
    wxWindow* parent = nullptr;
    std::vector<wxString> texts;
    std::vector<std::pair<int, wxString>> buttons;
    int defaultButton = 0;
};

class AnsweredDialogs {
public:
    using Act = std::function<void(QvDialog&)>;

    explicit AnsweredDialogs(Act act) : act(std::move(act))
    {
        context.modalAnswerer = [this](QvDialog& dialog) { answer(dialog); };
        // A run the act does not end fails the test instead of hanging it.
        guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (current && current->isModalRunning()) {
                ADD_FAILURE() << "a dialog was left open";
                current->close();
            }
        });
    }
    AnsweredDialogs(const AnsweredDialogs&) = delete;
    AnsweredDialogs& operator=(const AnsweredDialogs&) = delete;

    // Acts: a click on the button with the id; the dialog's cancel (Escape).
    static Act press(int id)
    {
        return [id](QvDialog& dialog) {
            auto* message = dynamic_cast<MessageDlg*>(&dialog);
            QvButton* button = message ? message->findButton(id) : nullptr;
            if (!button) {
                ADD_FAILURE() << "no button " << id;
                dialog.close();
                return;
            }
            button->click();
        };
    }
    static Act cancel()
    {
        return [](QvDialog& dialog) { dialog.cancel(); };
    }

    std::vector<ShownMessage> shown;

private:
    void answer(QvDialog& dialog)
    {
        if (auto* message = dynamic_cast<MessageDlg*>(&dialog)) {
            ShownMessage seen;
            seen.parent = dialog.GetParent();
            for (QvLabel* label : message->getTexts())
                seen.texts.push_back(label->getFullText());
            for (QvButton* button : message->getButtons())
                seen.buttons.emplace_back(button->GetId(), button->getLabel());
            seen.defaultButton = message->getDefaultButton();
            shown.push_back(seen);
        }
        current = &dialog;
        guard.StartOnce(5000);
        act(dialog);
    }

    Act act;
    GuiContext context;
    wxTimer guard;
    wxWeakRef<QvDialog> current;
};

// The English texts in the text store for one test, the store emptied after.
class EnglishTexts {
public:
    EnglishTexts() { qvtest::useEnglishTexts(); }
    ~EnglishTexts() { PreferenceManager::setTexts(std::make_unique<PreferenceManager>("")); }
};

} // namespace qvtest
