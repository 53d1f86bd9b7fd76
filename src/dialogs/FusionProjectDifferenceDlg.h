// The question before a project fusion copies texts: it lists every incoming
// text whose title an open text bears with other content, with the paragraph
// from which they differ, and asks whether to import them anyway (each then
// becomes a copy beside the existing text). OK answers 229, CANCEL and
// Escape 230.
#pragma once

#include "commands/FusionCommands.h"
#include "gui/MessageDlg.h"

#include <vector>

class QvLabel;
class QvScrollPanel;

class FusionProjectDifferenceDlg : public MessageDlg {
public:
    // The list holds at least one entry; the dialog keeps its own copy.
    FusionProjectDifferenceDlg(wxWindow* parent, const std::vector<TextDifference>& differences);
    ~FusionProjectDifferenceDlg() override;

    // Fits the title column and the list's height (at most eleven rows, then
    // it scrolls) to the resolution, then lays the dialog out.
    void relayout() override;

    const std::vector<QvLabel*>& getTitleLabels() const { return titleLabels; }
    const std::vector<QvLabel*>& getParagraphLabels() const { return paragraphLabels; }
    QvScrollPanel* getScrollPanel() const { return scrollPanel; }

    static constexpr int maxVisibleRows = 11;

private:
    void addColumnHeads();
    void addRows();

    std::vector<QvLabel*> titleLabels;
    std::vector<QvLabel*> paragraphLabels;
    std::vector<TextDifference> differences;
    QvScrollPanel* scrollPanel = nullptr;
    QvLabel* textHead = nullptr;
    int* scaledRowGap = nullptr;
};
