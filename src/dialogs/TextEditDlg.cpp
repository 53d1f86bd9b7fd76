/*
 * Lays out the title caption and the media row around the fields of ItemEditDlg and keeps the
 * shown media path in step with the edited text. setText() and documentChanged() carry a path from
 * the text into the row; chooseMediaFile() and deleteMediaPath() go the other way, changing the
 * row first and then running a command on the CommandStack. Each path goes through
 * showMediaPath(), the one place that writes mediaPath, which the chooser and a rescale read back.
 * The row's widgets exist only after build().
 */
#include "dialogs/TextEditDlg.h"

#include "base/PreferenceManager.h"
#include "commands/CommandStack.h"
#include "data/DocumentChange.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "gui/QvTextCtrl.h"
#include "gui/FileDialogs.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvExtendedLabel.h"

#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

const wxColour white(255, 255, 255);
const wxColour mediaTextColour(36, 36, 36);
const BaseSize<wxSize> mediaIconSize(wxSize(18, 18));
// Percent: the media buttons stay in the background of the row.
constexpr int mediaIconOpacity = 50;

// Bare extensions, without star or dot; buildMediaWildcard() adds both and keeps this order.
const char* const mediaExtensions[] = {
    "3gpp", "aac", "ac3", "ape", "dat", "dss", "ds2", "dts", "flac", "flv", "hdmov", "it", "m2ts",
    "mkv", "mo3", "mod", "mov", "mp3", "mp4", "mpeg", "mpg", "mtm", "nuv", "ogg", "ogm", "ps",
    "s3m", "ts", "tta", "umx", "vi", "vob", "vorbis", "wav", "wma", "wmv", "wv", "xm"};

const std::string pencilIcon =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18\" height=\"18\" viewBox=\"0 0 18 18\">"
    "<path d=\"M3 15 L3.8 11.6 L12.2 3.2 L14.8 5.8 L6.4 14.2 Z\" fill=\"#3a3a3a\"/>"
    "<path d=\"M13 2.4 L14.2 1.2 L16.8 3.8 L15.6 5 Z\" fill=\"#3a3a3a\"/></svg>";

const std::string deleteIcon =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18\" height=\"18\" viewBox=\"0 0 18 18\">"
    "<path d=\"M4 4 L14 14 M14 4 L4 14\" stroke=\"#e03c31\" stroke-width=\"2.6\" "
    "stroke-linecap=\"round\"/></svg>";

} // namespace

// Label and pattern alternate between bars, as wxWidgets expects of a wildcard. The semicolon is
// left out while the list is empty, so the patterns begin "*.3gpp;*.aac" with none in front.
wxString TextEditDlg::buildMediaWildcard()
{
    const PreferenceManager& texts = PreferenceManager::texts();
    wxString patterns;
    for (const char* extension : mediaExtensions)
        patterns << (patterns.empty() ? "" : ";") << "*." << extension;
    // "*" and not "*.*": on GTK the latter hides files without a dot.
    return texts.getString("MEDIA_FILES") + "|" + patterns + "|" + texts.getString("ALL_FILES") + " (*)|*";
}

// chooseMediaFile() returns after the chooser has closed, so the dialog can go right after it. It
// is a heap window and ends with Destroy(), not delete. A null text opens no chooser and gives
// false.
bool TextEditDlg::chooseMediaFileFor(wxWindow* parent, const std::shared_ptr<Text>& text)
{
    auto* dialog = new TextEditDlg(parent);
    dialog->setText(text);
    const bool chosen = dialog->chooseMediaFile();
    dialog->Destroy();
    return chosen;
}

TextEditDlg::TextEditDlg(wxWindow* parent) : ItemEditDlg(parent, dialogId, titleFieldId)
{
    // The dialog paints its whole area itself.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    // build() leads to addLeadingRows() and addTrailingRows(), which create the labels and buttons
    // used below. It is called here because virtual calls made in the base constructor would not
    // reach this class yet.
    build();
    applyColours();
    Bind(wxEVT_SYS_COLOUR_CHANGED, &TextEditDlg::onSysColourChanged, this);
    Bind(wxEVT_BUTTON, &TextEditDlg::onMediaButton, this, chooseMediaButtonId);
    Bind(wxEVT_BUTTON, &TextEditDlg::onMediaButton, this, deleteMediaButtonId);
    makeDragHandle(titleLabel);
    makeDragHandle(mediaLabel);
    // No text is set yet: this empties the label and hides the delete button.
    showMediaPath(wxString());
    afterRescale();
}

TextEditDlg::~TextEditDlg() = default;

void TextEditDlg::addLeadingRows(wxBoxSizer* sizer)
{
    titleLabel = createCaption(lookUpText("TEXT_TITLE_LABEL"));
    addRow(sizer, titleLabel, 0, 2);
}

void TextEditDlg::addTrailingRows(wxBoxSizer* sizer)
{
    mediaLabel = createCaption(lookUpText("MEDIA_PATH"));
    mediaRow = new wxPanel(getContentPanel(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    mediaFileLabel = new QvExtendedLabel(mediaRow, wxString());
    mediaFileLabel->setFontKind(BUTTON_FONT);
    chooseButton = new QvButton(mediaRow, chooseMediaButtonId, mediaIconSize.getBase(), pencilIcon, wxALIGN_CENTER);
    deleteButton = new QvButton(mediaRow, deleteMediaButtonId, mediaIconSize.getBase(), deleteIcon, wxALIGN_CENTER);
    for (QvButton* button : {chooseButton, deleteButton}) {
        button->setIconSize(mediaIconSize);
        button->setMinHeight(BaseSize<int>(32));
    }
    // The choose button was created first but stands to the right of the delete button; this makes
    // Tab follow the visible order.
    chooseButton->MoveAfterInTabOrder(deleteButton);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    mediaRow->SetSizer(row);
    setBorder(row->Add(mediaFileLabel, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 5), BaseSize<int>(5));
    // The label and this spacer share the free width equally, which pushes both buttons to the
    // right edge.
    row->AddStretchSpacer(1);
    // The delete button keeps its place when hidden, so the choose button
    // never moves.
    setBorder(row->Add(deleteButton, 0, wxEXPAND | wxLEFT | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5),
              BaseSize<int>(5));
    setBorder(row->Add(chooseButton, 0, wxEXPAND | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5), BaseSize<int>(5));

    addRow(sizer, mediaLabel, 0, 2);
    addRow(sizer, mediaRow, 0, 11);
}

// The row is listed as one stop; as a tab traversal panel it passes the focus on to its own
// buttons.
std::vector<wxWindow*> TextEditDlg::getTabOrder() const
{
    return {getNameField(), getCommentField(), mediaRow, getOkButton()};
}

void TextEditDlg::applyColours()
{
    mediaRow->SetBackgroundColour(white);
    mediaFileLabel->SetBackgroundColour(white);
    mediaFileLabel->setTextColour(mediaTextColour);
    for (QvButton* button : {chooseButton, deleteButton}) {
        button->setNormalBackground(white);
        button->setHoverBackground(white);
        button->setNormalIconOpacity(mediaIconOpacity);
    }
    chooseButton->setIcon(pencilIcon);
    Refresh();
}

// Skipped so that wxWidgets' own handling of the colour change still runs after this one.
void TextEditDlg::onSysColourChanged(wxSysColourChangedEvent& event)
{
    applyColours();
    event.Skip();
}

std::shared_ptr<Memoable> TextEditDlg::getItem() const
{
    return text;
}

void TextEditDlg::dropItem()
{
    text.reset();
}

Command::Ptr TextEditDlg::createRenameCommand(const std::wstring& name)
{
    return Command::createSetTextTitleCommand(text, name);
}

// The reset comes before the new text is stored, so nothing of the previous text stays in the row.
// With a null value the media row remains empty.
void TextEditDlg::setText(const std::shared_ptr<Text>& value)
{
    reset();
    text = value;
    if (text)
        showMediaPath(text->getMediaPath());
    showItem();
}

void TextEditDlg::reset()
{
    ItemEditDlg::reset();
    showMediaPath(wxString());
}

// Shows the part after the last separator and puts the full path in the tooltip: "/audio/talk.mp3"
// reads "talk.mp3", and a path without a separator is shown whole. An empty path clears the
// tooltip and hides the delete button.
void TextEditDlg::showMediaPath(const wxString& path)
{
    const size_t separator = path.find_last_of(wxFileName::GetPathSeparators());
    mediaFileLabel->setText(separator == wxString::npos ? path : path.Mid(separator + 1));
    if (path.empty())
        mediaFileLabel->UnsetToolTip();
    else
        mediaFileLabel->SetToolTip(path);
    deleteButton->Show(!path.empty());
    // afterRescale() passes mediaPath itself, so path may be the very same string; it must not be
    // changed before its last use above.
    mediaPath = path;
    mediaRow->Layout();
    getContentPanel()->Layout();
    mediaFileLabel->Refresh();
}

// The local pointer keeps the text alive while the chooser is open and lets the code notice that
// the dialog has moved to another text or lost its own. In that case, as after a cancel, nothing
// is stored.
bool TextEditDlg::chooseMediaFile()
{
    const std::shared_ptr<Text> edited = text;
    if (!edited)
        return false;
    // The chooser starts at the stored file: its folder and its name apart.
    const wxFileName start(mediaPath);
    FileDialogRequest request;
    request.title = lookUpText("SELECT_DIRECTORY");
    request.folder = start.GetPath();
    request.fileName = start.GetFullName();
    request.wildcard = buildMediaWildcard();
    const FileDialogChoice choice = chooseFiles(this, request);
    // The text may have gone while the chooser was open.
    if (choice.cancelled() || text != edited)
        return false;
    // Just the first path counts, as a text has a single media path.
    const wxString chosen = choice.paths.front();
    showMediaPath(chosen);
    CommandStack::execute(Command::createSetMediaPathCommand(edited, chosen.ToStdWstring()));
    return true;
}

// An empty string stands for "no media file", so removal uses the same command as setting a path.
void TextEditDlg::deleteMediaPath()
{
    if (!text)
        return;
    showMediaPath(wxString());
    CommandStack::execute(Command::createSetMediaPathCommand(text, std::wstring()));
    Refresh();
}

// Bound to two ids in the constructor. Any id other than the choose button's deletes the path, so
// a further button bound here would need its own branch.
void TextEditDlg::onMediaButton(wxCommandEvent& event)
{
    if (event.GetId() == chooseMediaButtonId)
        chooseMediaFile();
    else
        deleteMediaPath();
}

// A rescale can arrive before build() has made the row, hence the null check. Afterwards the row's
// minimum height follows the choose button's new best size, and a stored path is shown again to
// lay the row out anew.
void TextEditDlg::afterRescale()
{
    ItemEditDlg::afterRescale();
    if (!mediaRow)
        return;
    mediaRow->SetMinSize(wxSize(-1, chooseButton->GetBestSize().y));
    if (!mediaPath.empty())
        showMediaPath(mediaPath);
    Layout();
    Refresh();
}

// Documents are compared by address, so an equal but different text does not count. A title change
// reloads the name field, a media path change refreshes the row, and other kinds are ignored here.
void TextEditDlg::documentChanged(DocumentChange change)
{
    // Only the edited text's own changes touch the fields.
    if (!text || change.getDocument() != static_cast<Document*>(text.get()))
        return;
    if (change.getWhat() == DocumentChange::TITLE)
        reloadName();
    else if (change.getWhat() == DocumentChange::MEDIA_PATH)
        showMediaPath(text->getMediaPath());
}

// When the edited text itself is removed, the dialog cancels and the base class is not told; other
// removals are left to the base class.
void TextEditDlg::documentRemoving(Document* document)
{
    if (text && document == static_cast<Document*>(text.get())) {
        cancel();
        return;
    }
    ItemEditDlg::documentRemoving(document);
}
