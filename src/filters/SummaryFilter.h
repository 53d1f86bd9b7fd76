// The filter panel of the summary view: the one text, code or group whose
// material the summary gathers, shown as a row, and three toggles choosing
// coded passages, memos and comments. Whatever the user selects last in the
// managers becomes its entity; it then announces its selection back, so the
// managers show that entity alone while the panel is active.
#pragma once

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "filters/data/FilterBase.h"
#include "filters/data/FilterManagerController.h"
#include "filters/data/RegistryObservation.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

class FilterItem;
class QvButton;
class QvLabel;

class SummaryFilter : public wxPanel,
                      public PPISupport,
                      public FilterBase<SummaryFilterData, FilterState>,
                      public FilterDataInterface,
                      public TextFilterActionObserveable,
                      public TextFilterDataInterface,
                      public CodeFilterActionObserveable,
                      public CodeFilterDataInterface,
                      public GroupFilterActionObserveable,
                      public GroupFilterDataInterface,
                      public CodeRegistryObserver,
                      public GroupRegistryObserver,
                      public DocumentRegistryObserver {
public:
    static constexpr int windowId = 141;
    static constexpr int memosButtonId = 237;
    static constexpr int codingsButtonId = 238;
    static constexpr int commentsButtonId = 239;

    // The panel, built, connected and scaled.
    static SummaryFilter* create(wxWindow* parent);
    explicit SummaryFilter(wxWindow* parent);
    ~SummaryFilter() override;

    // Applies the selection, then announces it whether or not it changed.
    void setData(const SummaryFilterData& newData) override;
    void setTexts(const std::vector<std::weak_ptr<Text>>& texts) override;
    std::vector<std::weak_ptr<Text>> getTexts() const override { return data.getTexts(); }
    void setCodes(const CodeFilterData& codes) override;
    CodeFilterData getCodes() const override { return {data.getCodes(), data.withSubcodes, CodeFilterOperator::OR}; }
    void setGroups(const std::vector<std::weak_ptr<Group>>& groups) override;
    std::vector<std::weak_ptr<Group>> getGroups() const override { return data.getGroups(); }
    // Applies the selection and announces it when it changed.
    void setFilterData(const FilterData& newData) override;
    FilterData getFilterData() const override { return data; }

    // Empties the selection; the three toggles keep their states.
    void reset();

    FilterItem* getFromItem() const { return fromItem; }
    QvButton* getMemosButton() const { return memosButton; }
    QvButton* getCodingsButton() const { return codingsButton; }
    QvButton* getCommentsButton() const { return commentsButton; }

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

private:
    // Makes the first newly selected entity the only one; true on a change.
    bool applySelection(const FilterData& selection);
    void publishChange();
    void updateControls();
    void onToggle(wxCommandEvent& event);
    void onItemCommand(wxCommandEvent& event);
    std::shared_ptr<Memoable> shownEntity() const;

    FilterItem* fromItem = nullptr;
    QvButton* memosButton = nullptr;
    QvButton* codingsButton = nullptr;
    QvButton* commentsButton = nullptr;
    bool codeRemovalPending = false;
    // The user's own choice of memos, which the all-memo code overrides.
    bool memosChoice = false;
    std::unique_ptr<FilterManagerRegistration> registration;
    std::unique_ptr<RegistryObservation> observation;
};
