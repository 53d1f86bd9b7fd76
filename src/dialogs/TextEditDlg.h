// Edits one text: its title, its memo and the media file that belongs to it
// (a transcript's recording). The text manager keeps one and shows it beside
// the text's label; the playback controller borrows one, never shown, for its
// media chooser (chooseMediaFileFor).
#pragma once

#include "dialogs/ItemEditDlg.h"

#include <memory>

class Text;
class wxPanel;
class wxSysColourChangedEvent;

class TextEditDlg : public ItemEditDlg {
public:
    static constexpr int dialogId = 160;
    static constexpr int titleFieldId = 161;
    static constexpr int deleteMediaButtonId = 166;
    static constexpr int chooseMediaButtonId = 259;

    // The media chooser's filters: the media extensions, then all files.
    static wxString buildMediaWildcard();
    // What the playback controller asks for: a hidden dialog on the text runs
    // the media chooser; true when a file was chosen (and stored by command).
    static bool chooseMediaFileFor(wxWindow* parent, const std::shared_ptr<Text>& text);

    explicit TextEditDlg(wxWindow* parent);
    ~TextEditDlg() override;

    void setText(const std::shared_ptr<Text>& text);
    std::shared_ptr<Text> getText() const { return text; }
    int getTitleFieldCenterY() const { return getAnchorOffset(); }
    // Runs the chooser; a chosen file is shown and stored by command. True
    // when a file was chosen.
    bool chooseMediaFile();
    // Removes the media path by command; nothing without a text.
    void deleteMediaPath();
    void reset() override;

    const wxString& getMediaPath() const { return mediaPath; }
    QvExtendedLabel* getMediaFileLabel() const { return mediaFileLabel; }
    QvButton* getDeleteButton() const { return deleteButton; }
    QvButton* getChooseButton() const { return chooseButton; }
    wxPanel* getMediaRow() const { return mediaRow; }

    void documentChanged(DocumentChange change) override;
    void documentRemoving(Document* document) override;

protected:
    void addLeadingRows(wxBoxSizer* sizer) override;
    void addTrailingRows(wxBoxSizer* sizer) override;
    std::vector<wxWindow*> getTabOrder() const override;
    std::shared_ptr<Memoable> getItem() const override;
    void dropItem() override;
    Command::Ptr createRenameCommand(const std::wstring& name) override;
    void afterRescale() override;

private:
    void showMediaPath(const wxString& path);
    void applyColours();
    void onSysColourChanged(wxSysColourChangedEvent& event);
    void onMediaButton(wxCommandEvent& event);

    QvExtendedLabel* titleLabel = nullptr;
    QvExtendedLabel* mediaLabel = nullptr;
    wxPanel* mediaRow = nullptr;
    QvExtendedLabel* mediaFileLabel = nullptr;
    QvButton* deleteButton = nullptr;
    QvButton* chooseButton = nullptr;
    wxString mediaPath;
    std::shared_ptr<Text> text;
};
