// The filter panel of the selective view: texts and groups on the left, codes
// on the right, each as removable rows; between the first two codes the
// operator that combines them, below the columns "Code passages", "+subcodes"
// and "Clear". The panel filters nothing itself: it keeps its selection,
// announces every change, and the filter-manager controllers mirror it in the
// managers while it is active.
#pragma once

#include "components/FilterSignals.h"
#include "components/Component.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "filters/data/FilterBase.h"
#include "filters/data/FilterManagerController.h"
#include "filters/data/RegistryObservation.h"
#include "gui/BaseSize.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

#include <string>

class DropDownCtrl;
class QvButton;
class QvLabel;
class FilterRowCanvas;
class wxBoxSizer;

struct SelectiveFilterState {
    bool active = false;
    // Shown alone, not in the comparison of two selections.
    bool passagesAsCodingsAllowed = false;
    // The current result holds passages.
    bool resultAvailable = false;
};

class SelectiveFilter : public wxPanel,
                        public FilterDataInterface,
                        public FilterActionObserveable,
                        public CodeRegistryObserver,
                        public TextFilterActionObserveable,
                        public TextFilterDataInterface,
                        public CodeFilterActionObserveable,
                        public CodeFilterDataInterface,
                        public GroupFilterActionObserveable,
                        public GroupFilterDataInterface,
                        public DocumentRegistryObserver,
                        public GroupRegistryObserver,
                        public SelectiveFilterActionObserveable,
                        public PPISupport,
                        public Component<FilterData, SelectiveFilterState> {
public:
    static constexpr int windowId = 139;
    static constexpr int resetButtonId = 234;
    static constexpr int withSubcodesButtonId = 235;
    static constexpr int operatorChoiceId = 236;
    static constexpr int passagesAsCodingsButtonId = 249;

    // The panel, built and connected.
    static SelectiveFilter* create(wxWindow* parent, const std::wstring& title);
    SelectiveFilter(wxWindow* parent, const std::wstring& title);
    ~SelectiveFilter() override;

    // Takes the whole selection over unless it equals the current one.
    void setFilterData(const FilterData& newData) override;
    FilterData getFilterData() const override { return data; }
    void setTexts(const std::vector<std::weak_ptr<Text>>& texts) override;
    std::vector<std::weak_ptr<Text>> getTexts() const override { return data.getTexts(); }
    // Takes the codes, the sub-code switch and the operator.
    void setCodes(const CodeFilterData& codes) override;
    CodeFilterData getCodes() const override { return {data.getCodes(), data.withSubcodes, data.codeOperator}; }
    void setGroups(const std::vector<std::weak_ptr<Group>>& groups) override;
    std::vector<std::weak_ptr<Group>> getGroups() const override { return data.getGroups(); }

    bool isActive() const { return state.active; }
    void setActive(bool active);
    // Empties the selection; the switch, the operator and the state stay.
    void reset();
    void setPassagesAsCodingsAllowed(bool allowed);
    bool isPassagesAsCodingsAllowed() const { return state.passagesAsCodingsAllowed; }
    bool isResultAvailable() const { return state.resultAvailable; }
    void setResultAvailable(bool available);
    // The captions' height and the space above and below them.
    BaseSize<int> getHeaderHeight();

    const std::wstring& getTitle() const { return title; }
    QvLabel* getTextsCaption() const { return textsCaption; }
    QvLabel* getCodesCaption() const { return codesCaption; }
    QvLabel* getTextsHint() const { return textsHint; }
    QvLabel* getCodesHint() const { return codesHint; }
    DropDownCtrl* getOperatorChoice() const { return operatorChoice; }
    QvButton* getResetButton() const { return resetButton; }
    QvButton* getWithSubcodesButton() const { return withSubcodesButton; }
    QvButton* getPassagesAsCodingsButton() const { return passagesAsCodingsButton; }
    // The texts and groups, the codes: each column's rows on one canvas.
    FilterRowCanvas* getTextRows() const { return textRows; }
    FilterRowCanvas* getCodeRows() const { return codeRows; }
    // How often each column was built, for tests that check a change spared it.
    int getCodeRowsBuilds() const { return codeRowsBuilds; }
    // How many code rows were made, for tests that check a change built only the new ones.
    int getCodeRowsMade() const;

    void codeAdded(Code* code) override;
    void codeChanged(Code* code, int kind) override;
    void codeRemoving(Code* code) override;
    void codeRemoved(Code* code) override;
    void documentRemoving(Document* document) override;
    void groupRemoving(const Group::WeakPtr& group) override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;

protected:
    void initControllers() override {}
    void initElements() override;
    void initConnections() override;
    void postInit() override { refreshAll(); }

private:
    void layoutPanel();
    void rebuildTextRows();
    // After new texts or groups: their rows, the codes' hint, the signal.
    void showTextSelection();
    void rebuildCodeRows();
    // Makes, keeps or removes the operator's choice after the first code.
    void updateOperatorChoice();
    void updateTextsHint();
    void updateCodesHint();
    void updateTextsCaption();
    void updateResetButton();
    void updateWithSubcodesButton();
    void updatePassagesAsCodingsButton();
    void notifySelectionChanged(bool textsAndGroups, bool codes);
    void refreshAll();
    void relayout();
    void onCommand(wxCommandEvent& event);
    void onItemCommand(wxCommandEvent& event);

    std::wstring title;
    QvLabel* textsCaption = nullptr;
    QvLabel* codesCaption = nullptr;
    wxPanel* listsPanel = nullptr;
    FilterRowCanvas* textRows = nullptr;
    FilterRowCanvas* codeRows = nullptr;
    QvLabel* textsHint = nullptr;
    QvLabel* codesHint = nullptr;
    DropDownCtrl* operatorChoice = nullptr;
    std::vector<std::unique_ptr<class DropDownOption>> operatorOptions;
    QvButton* passagesAsCodingsButton = nullptr;
    QvButton* withSubcodesButton = nullptr;
    QvButton* resetButton = nullptr;
    wxBoxSizer* buttonRowSizer = nullptr;
    int codeRowsBuilds = 0;
    // Which of the windows relayout watches were shown at its last layout.
    std::vector<bool> shownWhenLaidOut;
    std::unique_ptr<FilterManagerRegistration> registration;
    std::unique_ptr<RegistryObservation> observation;
};
