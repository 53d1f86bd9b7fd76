// The strip of tabs above a comment area's memo editor: one tab per text,
// code or group the view concerns, the selected one drawn in the editor's
// colour. Tabs that do not fit go to a popup that a menu button at the right
// end opens. Controllers hand it the entities (setData); it announces a new
// selection (COMMENT_SELECTED), a click beside the tabs (CLICK) and an empty
// list (CLEARED).
#pragma once

#include "components/ControlSignals.h"
#include "components/EditorSignals.h"
#include "components/Component.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "gui/DrawingSupport.h"
#include "gui/PPISupport.h"
#include "panels/data/CommentTabList.h"

#include <wx/panel.h>

#include <map>
#include <memory>
#include <vector>

class CommentPopup;
class QvButton;
class wxMouseEvent;

struct CommentSelectorData {
    // As handed in: order and repeats kept.
    std::vector<std::weak_ptr<Memoable>> entities;
};

struct CommentSelectorState {
    std::weak_ptr<Memoable> selected;
    std::vector<std::weak_ptr<Memoable>> shown;
};

class CommentSelector : public wxPanel,
                        public PPISupport,
                        public CommentSelectorActionObserveable,
                        public DataTransceiver<CommentSelectorData, CommentSelectorState>,
                        public CodeRegistryObserver,
                        public DocumentRegistryObserver,
                        public GroupRegistryObserver,
                        public DrawingSupport,
                        public ActionListener {
public:
    static constexpr int menuButtonId = 266;
    inline static const wxColour background{71, 71, 71};
    inline static const wxColour tabBackground{230, 228, 221};
    inline static const wxColour tabLabel{147, 151, 155};
    inline static const wxColour selectedTabBackground{255, 252, 206};
    inline static const wxColour selectedTabLabel{77, 69, 56};
    inline static const wxColour disabledCodeBar{190, 190, 190};

    CommentSelector(wxWindow* parent, wxWindowID id);
    ~CommentSelector() override;

    void setData(const CommentSelectorData& newData) override;
    CommentSelectorData getData() const override;
    const std::weak_ptr<Memoable>& getSelected() const { return tabs.getSelected(); }
    const std::vector<std::weak_ptr<Memoable>>& getShown() const { return tabs.getShown(); }
    void select(const std::weak_ptr<Memoable>& entity, bool toFront);
    void clear();
    void addEntity(const std::weak_ptr<Memoable>& entity);
    void removeEntity(const std::weak_ptr<Memoable>& entity);

    void draw() override;
    CommentPopup* getPopup() const { return popup; }
    QvButton* getMenuButton() const { return menuButton; }
    // The rectangle of the entity's tab at the last paint; empty when it did
    // not fit or was never drawn.
    wxRect getTabRect(const std::weak_ptr<Memoable>& entity) const;
    int getRepaints() const { return repaints; }

    void codeChanged(Code* code, int kind) override;
    void documentChanged(DocumentChange change) override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;

protected:
    void initControllers() override {}
    void initElements() override;
    void initConnections() override;
    void afterRescale() override;
    wxSize DoGetBestSize() const override;

private:
    void onSize(wxSizeEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onMenuButton(wxCommandEvent& event);
    SlotResult onPopupClick(QvCanvasActionSlotData data);
    void repaint();
    bool lists(const void* item) const;
    std::weak_ptr<Memoable> entityAt(wxPoint point) const;
    void syncState();

    CommentTabList tabs;
    // Keyed by the model's running id.
    std::map<int, wxRect> hitRects;
    QvButton* menuButton = nullptr;
    CommentPopup* popup = nullptr;
    int* tabHeight;
    int* labelMargin;
    int* tabGap;
    int* colourBarWidth;
    int* menuButtonMinHeight;
    int repaints = 0;
};
