// The text manager panel as the group view sees it (TextManagerLink). Holds the
// panel weakly: once it is destroyed the link reads an empty selection and
// changes nothing.
#pragma once

#include "controllers/TextManagerLink.h"

#include <wx/weakref.h>
#include <wx/window.h>

class TextManager;

class TextManagerLinkAdapter : public TextManagerLink {
public:
    explicit TextManagerLinkAdapter(TextManager* manager);

    std::list<std::weak_ptr<Text>> getSelectedTexts() const override;
    void setSelectedTexts(const std::list<std::weak_ptr<Text>>& texts) override;
    void setStateFlags(int mask) override;
    void clearStateFlags(int mask) override;
    TextManagerActionObserveable& getTextManagerActions() override;

private:
    // Null once the panel is gone.
    TextManager* live() const { return panel ? manager : nullptr; }

    TextManager* manager;
    wxWeakRef<wxWindow> panel;
    // Answers for a destroyed panel: nothing is ever announced through it.
    TextManagerActionObserveable silent;
};
